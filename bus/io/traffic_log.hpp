#pragma once

#include <string_view>

#include "bus/codec/numbers.hpp"
#include "platform/log.hpp"

namespace vumo::bus {

/// Writes a trace record that ends with the bytes, and spends nothing on them when nobody takes the record.
inline void trace_bytes(const platform::Logger& logger, std::string_view heading, ByteView bytes) {
    if (logger.enabled(platform::LogLevel::Trace)) {
        logger.trace("{}{}", heading, hex_list(bytes));
    }
}

} // namespace vumo::bus
