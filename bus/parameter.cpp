#include "bus/parameter.hpp"

#include <array>
#include <stdexcept>
#include <utility>

#include "bus/codec/numbers.hpp"

namespace vumo::bus {
namespace {

// A header is the write bit, the memory bit and the number, which takes the rest of one byte or of two.
constexpr unsigned write_access = 0b10;
constexpr unsigned memory_access = 0b01;
constexpr unsigned short_number_bits = 6;
constexpr unsigned long_number_bits = 14;

std::string encode(ParamHeader header) {
    if (header.param > max_parameter) {
        throw std::out_of_range("Parameter number does not fit into a telegram");
    }
    const unsigned access = (header.is_write ? write_access : 0) | std::to_underlying(header.mem_type);
    if (header.param < 1U << short_number_bits) {
        return hex_text(std::array{static_cast<std::uint8_t>(access << short_number_bits | header.param)});
    }
    return hex4_text(static_cast<Word>(access << long_number_bits | header.param));
}

} // namespace

std::string encode_param_header(MemType mem_type, ParamNumber param) {
    return encode({.is_write = false, .mem_type = mem_type, .param = param});
}

std::string encode_param_header_write(MemType mem_type, ParamNumber param, std::optional<Word> value) {
    auto text = encode({.is_write = true, .mem_type = mem_type, .param = param});
    if (value) {
        text += hex4_text(*value);
    }
    return text;
}

std::optional<ParamHeader> decode_param_header(std::string_view text) {
    const auto bits = parse_unsigned<Word>(text, 16);
    if (!bits || (text.size() != 2 && text.size() != 4)) {
        return std::nullopt;
    }
    const auto number_bits = text.size() == 2 ? short_number_bits : long_number_bits;
    const unsigned access = *bits >> number_bits;
    return ParamHeader{.is_write = (access & write_access) != 0,
                       .mem_type = static_cast<MemType>(access & memory_access),
                       .param = static_cast<ParamNumber>(*bits & ((1U << number_bits) - 1))};
}

} // namespace vumo::bus
