#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace vumo::field {

/// The version of a firmware or of a PLC program.
struct Version {
    int major = 0;
    int minor = 0;
    int patch = 0;

    /// Reads "3.86" or "10.2.7", and nothing else.
    static std::optional<Version> tryFromString(std::string_view text);

    /// Always three numbers: "3.86.0".
    std::string toString() const;

    auto operator<=>(const Version&) const = default;
};

} // namespace vumo::field
