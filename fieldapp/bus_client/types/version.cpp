#include "fieldapp/bus_client/types/version.hpp"

#include <fmt/core.h>

#include "fieldapp/bus_client/types/text.hpp"

namespace vumo::field {

std::optional<Version> Version::tryFromString(std::string_view text) {
    const auto parts = split(text, '.');
    if (parts.size() != 2 && parts.size() != 3) {
        return std::nullopt;
    }
    const auto major = parseDigits<int>(parts[0]);
    const auto minor = parseDigits<int>(parts[1]);
    const auto patch = parts.size() == 3 ? parseDigits<int>(parts[2]) : 0;
    if (!major || !minor || !patch) {
        return std::nullopt;
    }
    return Version{*major, *minor, *patch};
}

std::string Version::toString() const {
    return fmt::format("{}.{}.{}", major, minor, patch);
}

} // namespace vumo::field
