#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bus/address.hpp"
#include "bus/parameter.hpp"
#include "server/api/request/connection_text.hpp"

namespace vumo::server {

/// What the segments of a path say. A value whose segment the route does not have keeps its default.
struct PathValues {
    ConnectionType connection_type = ConnectionType::Net;
    std::string handle_str;                ///< Also holds `socket_addr`.
    std::optional<bus::BusUnit> vumo_addr; ///< None on the routes that address the central unit.
    bus::MemType mem_type = bus::MemType::Ram;
    bus::ParamNumber param = 0;
    std::uint8_t bit = 0;
    bus::ParamRange param_range;
};

/// A path with named segments, such as "/net/{socket_addr}/central/{mem_type}/param/{param}".
/// "{param_range:.+-.+}" matches only a segment that looks like a range; every other name matches any segment.
class PathTemplate {
public:
    using Segments = std::span<const std::string_view>;

    /// Keeps referring to `text`.
    PathTemplate(const char* text);

    bool matches(Segments segments) const;

    /// Decodes and reads the segments of a matching path; the error is the message of the first that does not read.
    std::expected<PathValues, std::string> read(Segments segments) const;

private:
    using Reader = std::expected<void, std::string> (*)(std::string_view text, PathValues& values);

    struct Piece {
        std::string_view text;
        Reader reader = nullptr; ///< None for a literal.
    };

    std::vector<Piece> pieces_;
};

} // namespace vumo::server
