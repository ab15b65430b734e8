#pragma once

#include <cstdint>
#include <expected>

#include "bus/codec/bytes.hpp"
#include "workbench/app/dff/component.hpp"

namespace vumo::studio {

/// How deeply components and lists may nest, the root being level 1. The reader and everything after it recurse,
/// in the process that owns every bus.
inline constexpr int max_dff_depth = 256;

struct DffParseError {
    enum class Kind : std::uint8_t {
        UnexpectedEnd,
        UnsupportedTag,
        TextDecoding,
        UnexpectedByte,
        UnsupportedFilerFlags,
        DuplicateProperty,
        TooDeep,
    };

    Kind kind = Kind::UnexpectedEnd;
    /// The culprit of `UnsupportedTag` and `UnexpectedByte`.
    std::uint8_t byte = 0;

    bool operator==(const DffParseError&) const = default;
};

/// Reads the root component of a whole device form file. What follows it is ignored.
std::expected<DffComponent, DffParseError> parse_dff(bus::ByteView file);

} // namespace vumo::studio
