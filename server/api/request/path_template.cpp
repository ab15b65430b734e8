#include "server/api/request/path_template.hpp"

#include <algorithm>
#include <array>

#include <fmt/core.h>

#include "platform/text.hpp"
#include "server/api/request/numbers.hpp"
#include "server/api/request/url.hpp"

namespace vumo::server {
namespace {

using Outcome = std::expected<void, std::string>;

constexpr std::string_view range_only_segment = "{param_range:.+-.+}";
constexpr std::uint8_t highest_bit = 15;

std::unexpected<std::string> refuse(std::string_view message) {
    return std::unexpected(std::string{message});
}

/// Decimal, or hexadecimal after "0x".
template <typename Number>
Outcome read_number(std::string_view text, Number& number) {
    const bool is_hex = (text.starts_with("0x") || text.starts_with("0X")) && consists_of(text.substr(2), hex_digits);
    const auto value = is_hex ? bus::parse_unsigned<Number>(text.substr(2), 16) : bus::parse_unsigned<Number>(text);
    if (!value) {
        return refuse(number_error_text(value.error()));
    }
    number = *value;
    return {};
}

Outcome read_connection_type(std::string_view text, PathValues& values) {
    if (text != "net" && text != "serial") {
        return refuse(fmt::format("unknown variant `{}`, expected `net` or `serial`", text));
    }
    values.connection_type = text == "net" ? ConnectionType::Net : ConnectionType::Serial;
    return {};
}

Outcome read_handle_str(std::string_view text, PathValues& values) {
    values.handle_str = text;
    return {};
}

Outcome read_socket_addr(std::string_view text, PathValues& values) {
    if (const auto address = parse_connection(ConnectionType::Net, text); !address) {
        return refuse(address.error().message);
    }
    return read_handle_str(text, values);
}

Outcome read_vumo_addr(std::string_view text, PathValues& values) {
    const auto unit = bus::parse_vumo_addr(text);
    if (!unit) {
        return refuse(bus::to_string(unit.error()));
    }
    values.vumo_addr = *unit;
    return {};
}

Outcome read_mem_type(std::string_view text, PathValues& values) {
    if (text == "ram" || text == "RAM") {
        values.mem_type = bus::MemType::Ram;
    } else if (text == "eeprom" || text == "EEPROM") {
        values.mem_type = bus::MemType::Eeprom;
    } else {
        return refuse(fmt::format("unknown variant `{}`, expected one of `RAM`, `ram`, `EEPROM`, `eeprom`", text));
    }
    return {};
}

Outcome read_param(std::string_view text, PathValues& values) {
    const auto outcome = read_number(text, values.param);
    return values.param > bus::max_parameter ? refuse("too large parameter") : outcome;
}

Outcome read_bit(std::string_view text, PathValues& values) {
    const auto outcome = read_number(text, values.bit);
    return values.bit > highest_bit ? refuse("too large bit number") : outcome;
}

Outcome read_param_range(std::string_view text, PathValues& values) {
    const auto parts = platform::split(text, '-');
    if (parts.size() != 2 || parts[0].empty() || parts[1].empty()) {
        return refuse("invalid parameter range format");
    }
    auto& [start, end] = values.param_range;
    for (const auto& outcome : {read_number(parts[0], start), read_number(parts[1], end)}) {
        if (!outcome) {
            return outcome;
        }
    }
    if (start > bus::max_parameter) {
        return refuse("too large start parameter");
    }
    if (end > bus::max_parameter + 1) {
        return refuse("too large end parameter");
    }
    if (start >= end) {
        return refuse("end parameter needs to be greater than start parameter");
    }
    return {};
}

bool looks_like_range(std::string_view segment) {
    return segment.size() > 2 && segment.substr(1, segment.size() - 2).contains('-');
}

} // namespace

PathTemplate::PathTemplate(const char* text) {
    static constexpr std::array<Piece, 9> named_segments = {{
        {"{connection_type}", read_connection_type},
        {"{handle_str}", read_handle_str},
        {"{socket_addr}", read_socket_addr},
        {"{vumo_addr}", read_vumo_addr},
        {"{mem_type}", read_mem_type},
        {"{param}", read_param},
        {"{bit}", read_bit},
        {"{param_range}", read_param_range},
        {range_only_segment, read_param_range},
    }};
    for (const auto segment : split_non_empty(text, '/')) {
        const auto* const named = std::ranges::find(named_segments, segment, &Piece::text);
        pieces_.push_back(named == named_segments.end() ? Piece{.text = segment} : *named);
    }
}

bool PathTemplate::matches(Segments segments) const {
    return std::ranges::equal(pieces_, segments, [](const Piece& piece, std::string_view segment) {
        return piece.reader ? piece.text != range_only_segment || looks_like_range(segment) : piece.text == segment;
    });
}

std::expected<PathValues, std::string> PathTemplate::read(Segments segments) const {
    PathValues values;
    for (std::size_t index = 0; index < pieces_.size(); ++index) {
        if (const auto reader = pieces_[index].reader) {
            if (auto outcome = reader(percent_decode(segments[index]), values); !outcome) {
                return std::unexpected(std::move(outcome.error()));
            }
        }
    }
    return values;
}

} // namespace vumo::server
