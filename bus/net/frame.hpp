#pragma once

// VUMO Net, the central unit's network link. A frame is the start byte, fields that each end with a separator, and a
// checksum. A request's fields begin with the command code and a message id; a reply's begin with that id.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bus/codec/bytes.hpp"
#include "bus/error.hpp"

namespace vumo::bus {

inline constexpr std::uint16_t default_net_port = 1024;

/// What a central unit sends first on every connection.
inline constexpr std::string_view net_greeting = "VUMO";

inline constexpr std::uint8_t net_frame_start = 0x02;
inline constexpr std::uint8_t net_separator = 0x01;

/// The values are the command codes, which travel as two decimal digits.
enum class NetCommand : std::uint8_t {
    OpenBusHandle = 1,
    ReadRam = 21,
    WriteRam = 22,
    ReadEeprom = 23,
    WriteEeprom = 24,
    TypeEnquiry = 26,
    GeneralMessage = 27,
    Identity = 28,
    BusStatus = 32,
    OwnAddress = 35,
};

/// Whether the command's first field is the bus handle.
constexpr bool needs_bus_handle(NetCommand command) {
    using enum NetCommand;
    return command != OpenBusHandle && command != Identity && command != BusStatus && command != OwnAddress;
}

/// Whether the request names a unit by a bus address that was found of the central unit behind the connection: its
/// own, or a candidate's. A module's telegram (a general message) names the module, wherever the central unit is, and
/// reaches the module at that address as it would have before.
constexpr bool names_a_unit(NetCommand command) {
    return needs_bus_handle(command) && command != NetCommand::GeneralMessage;
}

/// The number of fields after the message id in the command's reply.
constexpr std::size_t reply_field_count(NetCommand command) {
    using enum NetCommand;
    return command == OpenBusHandle || command == WriteRam || command == WriteEeprom || command == BusStatus ? 1 : 2;
}

/// The request flag and the status byte of a general message. The mark keeps both apart from the framing bytes.
namespace general_message {
inline constexpr std::uint8_t mark = 0x40;
inline constexpr std::uint8_t no_reply_expected = 0x01;

inline constexpr std::uint8_t silent = 0x01;
inline constexpr std::uint8_t bus_shorted = 0x02;
inline constexpr std::uint8_t double_addressing = 0x04;
inline constexpr std::uint8_t failed_sending = 0x08;
} // namespace general_message

/// The error that a general message's status byte names; of several, the one with the lowest bit.
std::optional<ErrorKind> error_of_status(std::uint8_t status);

/// Fields hold raw bytes.
using NetFields = std::vector<std::string>;

/// The sum of the bytes, but never the start byte or the separator.
std::uint8_t net_checksum(ByteView bytes);

Bytes build_net_request(NetCommand command, std::uint8_t id, std::span<const std::string> fields);
/// With the bus handle as the first field.
Bytes build_net_request(NetCommand command, std::uint8_t id, std::uint8_t bus_handle,
                        std::span<const std::string> fields);
Bytes build_net_reply(std::uint8_t id, std::span<const std::string> fields);

/// Every field of a whole and valid frame of either direction.
std::optional<NetFields> split_net_frame(ByteView frame);

/// The fields after the message id, if the frame is valid and has exactly that many.
std::optional<NetFields> split_reply(ByteView frame, std::size_t data_fields);

} // namespace vumo::bus
