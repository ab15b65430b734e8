#pragma once

// Bytes written as tests like to write them, and the bus's values as failures should show them.

#include <ostream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "bus/codec/numbers.hpp"
#include "bus/device.hpp"
#include "bus/error.hpp"

namespace vumo::bus {

/// "C0 01 05"
inline Bytes hex(std::string text) {
    std::erase(text, ' ');
    return bytes_from_hex(text).value();
}

inline void PrintTo(ErrorKind kind, std::ostream* out) {
    *out << error_kind_problem_type(kind);
}

inline void PrintTo(const std::unexpected<ErrorKind>& failure, std::ostream* out) {
    PrintTo(failure.error(), out);
}

template <typename Value>
void PrintTo(const Result<Value>& result, std::ostream* out) {
    if (!result) {
        PrintTo(result.error(), out);
    } else if constexpr (!std::is_void_v<Value>) {
        *out << testing::PrintToString(*result);
    }
}

inline void PrintTo(const DeviceType& type, std::ostream* out) {
    *out << to_string(type);
}

inline void PrintTo(const Version& version, std::ostream* out) {
    *out << to_string(version);
}

} // namespace vumo::bus
