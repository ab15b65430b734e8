#include "updater/version.hpp"

#include <algorithm>
#include <charconv>
#include <optional>
#include <tuple>

#include <fmt/format.h>

#include "platform/text.hpp"

namespace vumo::updater {
namespace {

using Identifiers = std::vector<std::string>;

bool is_numeric(std::string_view identifier) {
    return identifier.find_first_not_of("0123456789") == std::string_view::npos;
}

bool has_leading_zero(std::string_view identifier) {
    return identifier.size() > 1 && identifier.front() == '0' && is_numeric(identifier);
}

bool is_identifier(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-';
    });
}

std::optional<std::uint64_t> parse_number(std::string_view text) {
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    if (error != std::errc{} || end != text.end() || has_leading_zero(text)) {
        return std::nullopt;
    }
    return number;
}

/// Cuts off what follows the first `mark`, and gives its dot-separated pieces.
Identifiers take_suffix(std::string_view& text, char mark) {
    const auto at = text.find(mark);
    if (at == std::string_view::npos) {
        return {};
    }
    const auto pieces = platform::split(text.substr(at + 1), '.');
    text = text.substr(0, at);
    return {pieces.begin(), pieces.end()};
}

/// Numbers may have any length, so they are compared as digits; at equal value more leading zeros rank higher.
auto numeric_rank(std::string_view digits) {
    const auto significant = digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
    return std::tuple(significant.size(), significant, digits.size());
}

std::strong_ordering compare_identifier(const std::string& left, const std::string& right) {
    if (is_numeric(left) != is_numeric(right)) {
        return is_numeric(left) ? std::strong_ordering::less : std::strong_ordering::greater;
    }
    return is_numeric(left) ? numeric_rank(left) <=> numeric_rank(right) : left <=> right;
}

std::strong_ordering compare(const Identifiers& left, const Identifiers& right) {
    return std::lexicographical_compare_three_way(left.begin(), left.end(), right.begin(), right.end(),
                                                  compare_identifier);
}

} // namespace

std::strong_ordering Version::operator<=>(const Version& other) const {
    const auto rank = [](const Version& v) { return std::tuple(v.major, v.minor, v.patch, !v.is_pre_release()); };
    if (const auto order = rank(*this) <=> rank(other); order != 0) {
        return order;
    }
    if (const auto order = compare(pre_release, other.pre_release); order != 0) {
        return order;
    }
    return compare(build, other.build);
}

std::expected<Version, std::string> parse_version(std::string_view text) {
    auto build = take_suffix(text, '+');
    auto pre_release = take_suffix(text, '-');

    const auto numbers = platform::split(text, '.');
    if (numbers.size() != 3 || !std::ranges::all_of(numbers, [](auto n) { return parse_number(n).has_value(); })) {
        return std::unexpected("expected major.minor.patch, three numbers without leading zeros");
    }
    if (!std::ranges::all_of(pre_release, is_identifier) || std::ranges::any_of(pre_release, has_leading_zero)) {
        return std::unexpected("invalid pre-release identifier");
    }
    if (!std::ranges::all_of(build, is_identifier)) {
        return std::unexpected("invalid build metadata");
    }
    return Version{.major = *parse_number(numbers[0]),
                   .minor = *parse_number(numbers[1]),
                   .patch = *parse_number(numbers[2]),
                   .pre_release = std::move(pre_release),
                   .build = std::move(build)};
}

std::string to_string(const Version& version) {
    auto text = fmt::format("{}.{}.{}", version.major, version.minor, version.patch);
    if (version.is_pre_release()) {
        text += fmt::format("-{}", fmt::join(version.pre_release, "."));
    }
    if (!version.build.empty()) {
        text += fmt::format("+{}", fmt::join(version.build, "."));
    }
    return text;
}

} // namespace vumo::updater
