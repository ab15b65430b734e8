#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bus/codec/bytes.hpp"
#include "bus/parameter.hpp"
#include "fieldapp/bus_client/types/bus_status.hpp"
#include "fieldapp/bus_client/types/communication_error.hpp"
#include "fieldapp/bus_client/types/module_identifier.hpp"

/// The bodies of the bus server's responses. A problem object gives its error, whatever the response's status was.
/// A body that is neither that nor what the route promises makes the reader throw a `std::exception`.
namespace vumo::field {

template <class Value>
using ReplyParser = BusResult<Value> (*)(std::string_view body);

BusResult<bus::Bytes> parseBytesReply(std::string_view body);
BusResult<bus::Word> parseWordReply(std::string_view body);
BusResult<bool> parseFlagReply(std::string_view body);
BusResult<std::string> parseTextReply(std::string_view body);
BusResult<PresumedDevice> parseCentralUnitReply(std::string_view body);
BusResult<BusStatus> parseBusStatusReply(std::string_view body);

/// Does not throw: none for anything but a list of texts.
std::optional<std::vector<std::string>> parseSerialPortsReply(std::string_view body);

} // namespace vumo::field
