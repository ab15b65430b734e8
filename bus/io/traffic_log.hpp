#pragma once

#include <string>
#include <string_view>

#include "bus/codec/bytes.hpp"
#include "platform/log.hpp"

namespace vumo::bus {

/// The bytes of a request or of its reply as logs show them: "[C0, 01, 05]". When the request reads or writes a
/// word that gives a central unit's PIN away, they show only the length: "<9 bytes>".
std::string loggable_bytes(ByteView request, ByteView bytes);

/// Writes a trace record that ends with `loggable_bytes`, and spends nothing on them when nobody takes the record.
void trace_bytes(const platform::Logger& logger, std::string_view heading, ByteView request, ByteView bytes);

} // namespace vumo::bus
