#pragma once

#include <compare>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace vumo::updater {

/// A version by Semantic Versioning 2.0.0. The order is total: build metadata decides between otherwise equal ones.
struct Version {
    std::uint64_t major = 0;
    std::uint64_t minor = 0;
    std::uint64_t patch = 0;
    std::vector<std::string> pre_release;
    std::vector<std::string> build;

    [[nodiscard]] bool is_pre_release() const { return !pre_release.empty(); }

    bool operator==(const Version&) const = default;
    std::strong_ordering operator<=>(const Version& other) const;
};

/// Takes the text exactly as it is: even a final line end is refused. The error says what is wrong.
[[nodiscard]] std::expected<Version, std::string> parse_version(std::string_view text);

[[nodiscard]] std::string to_string(const Version& version);

} // namespace vumo::updater
