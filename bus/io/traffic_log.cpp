#include "bus/io/traffic_log.hpp"

#include "bus/codec/numbers.hpp"
#include "bus/parameter.hpp"

namespace vumo::bus {
namespace {

/// In the EEPROM header of a central unit's configuration: the PIN, and the checksum from which it can be worked out.
constexpr ParamRange pin_words{.start = 0x105, .end = 0x108};
constexpr std::size_t long_header_size = 4;

/// How many words follow the first. `rest` is what comes after the parameter header.
unsigned further_words(std::string_view rest) {
    return rest.starts_with('L') ? parse_unsigned<unsigned>(rest.substr(1, 1), 16).value_or(0) : 0;
}

/// The address is not looked at, since a central unit can have any. The header is sought at every place, since a
/// caller's own telegram may have any selector in front of it. A false match costs only the bytes of one record.
bool touches_pin(std::string_view request) {
    for (; request.size() >= long_header_size; request.remove_prefix(1)) {
        const auto header = decode_param_header(request.substr(0, long_header_size));
        if (header && header->mem_type == MemType::Eeprom && header->param < pin_words.end &&
            header->param + further_words(request.substr(long_header_size)) >= pin_words.start) {
            return true;
        }
    }
    return false;
}

} // namespace

std::string loggable_bytes(ByteView request, ByteView bytes) {
    return touches_pin(as_chars(request)) ? fmt::format("<{} bytes>", bytes.size()) : hex_list(bytes);
}

void trace_bytes(const platform::Logger& logger, std::string_view heading, ByteView request, ByteView bytes) {
    if (logger.enabled(platform::LogLevel::Trace)) {
        logger.trace("{}{}", heading, loggable_bytes(request, bytes));
    }
}

} // namespace vumo::bus
