#include "bus/net/frame.hpp"

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>

#include "bus/codec/numbers.hpp"
#include "platform/text.hpp"

namespace vumo::bus {
namespace {

constexpr std::array<std::pair<std::uint8_t, ErrorKind>, 4> status_errors = {{
    {general_message::silent, ErrorKind::Silent},
    {general_message::bus_shorted, ErrorKind::BusShorted},
    {general_message::double_addressing, ErrorKind::DoubleAddressing},
    {general_message::failed_sending, ErrorKind::FailedSending},
}};

Bytes build_frame(std::initializer_list<std::string_view> head, std::span<const std::string> fields) {
    constexpr std::size_t usual_frame_size = 64;
    Bytes frame;
    frame.reserve(usual_frame_size);
    frame.push_back(net_frame_start);
    const auto add = [&frame](std::string_view field) {
        append(frame, as_bytes(field));
        frame.push_back(net_separator);
    };
    std::ranges::for_each(head, add);
    std::ranges::for_each(fields, add);
    frame.push_back(net_checksum(frame));
    return frame;
}

/// The code in two digits at least: "01" opens a bus handle.
std::string code_text(NetCommand command) {
    auto code = decimal_text(std::to_underlying(command));
    if (code.size() < 2) {
        code.insert(code.begin(), '0');
    }
    return code;
}

} // namespace

std::optional<ErrorKind> error_of_status(std::uint8_t status) {
    for (const auto& [bit, kind] : status_errors) {
        if ((status & bit) != 0) {
            return kind;
        }
    }
    return std::nullopt;
}

std::uint8_t net_checksum(ByteView bytes) {
    constexpr std::uint8_t stand_in = 0x03;
    const auto sum = static_cast<std::uint8_t>(std::accumulate(bytes.begin(), bytes.end(), 0U));
    return sum == net_frame_start || sum == net_separator ? stand_in : sum;
}

Bytes build_net_request(NetCommand command, std::uint8_t id, std::span<const std::string> fields) {
    return build_frame({code_text(command), decimal_text(id)}, fields);
}

Bytes build_net_request(NetCommand command, std::uint8_t id, std::uint8_t bus_handle,
                        std::span<const std::string> fields) {
    return build_frame({code_text(command), decimal_text(id), decimal_text(bus_handle)}, fields);
}

Bytes build_net_reply(std::uint8_t id, std::span<const std::string> fields) {
    return build_frame({decimal_text(id)}, fields);
}

std::optional<NetFields> split_net_frame(ByteView frame) {
    constexpr std::size_t framing_size = 3; // The start byte, the last separator and the checksum.
    if (frame.size() < framing_size) {
        return std::nullopt;
    }
    const auto summed = frame.first(frame.size() - 1);
    if (summed.front() != net_frame_start || summed.back() != net_separator || frame.back() != net_checksum(summed)) {
        return std::nullopt;
    }
    const auto fields = platform::split(as_chars(frame.subspan(1, frame.size() - framing_size)), net_separator);
    return NetFields(fields.begin(), fields.end());
}

std::optional<NetFields> split_reply(ByteView frame, std::size_t data_fields) {
    auto fields = split_net_frame(frame);
    if (!fields || fields->size() != data_fields + 1) {
        return std::nullopt;
    }
    fields->erase(fields->begin());
    return fields;
}

} // namespace vumo::bus
