#include "platform/text.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <span>
#include <utility>

namespace vumo::platform {
namespace {

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

struct CodeRange {
    char32_t first;
    char32_t last;
};

/// Characters drawn over the one before them, or joined to it.
constexpr auto joining = std::to_array<CodeRange>({
    {0x0300, 0x036F}, {0x0483, 0x0489},   {0x0591, 0x05BD},   {0x0610, 0x061A},   {0x064B, 0x065F},
    {0x0E31, 0x0E31}, {0x0E34, 0x0E3A},   {0x0E47, 0x0E4E},   {0x1AB0, 0x1AFF},   {0x1DC0, 0x1DFF},
    {0x200B, 0x200D}, {0x20D0, 0x20FF},   {0x302A, 0x302F},   {0x3099, 0x309A},   {0xFE00, 0xFE0F},
    {0xFE20, 0xFE2F}, {0x1F3FB, 0x1F3FF}, {0xE0020, 0xE007F}, {0xE0100, 0xE01EF},
});

/// Characters of East Asian width, wide or full, and emoji.
constexpr auto wide = std::to_array<CodeRange>({
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x23E9, 0x23EC},   {0x2600, 0x27BF},   {0x2E80, 0x303E},
    {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xA960, 0xA97F},
    {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE30, 0xFE4F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},
    {0x1F000, 0x1F2FF}, {0x1F300, 0x1F64F}, {0x1F680, 0x1F6FF}, {0x1F900, 0x1F9FF}, {0x1FA70, 0x1FAFF},
    {0x20000, 0x3FFFD},
});

bool is_in(std::span<const CodeRange> ranges, char32_t character) {
    return std::ranges::any_of(ranges,
                               [&](CodeRange range) { return range.first <= character && character <= range.last; });
}

/// The code point at the front of valid UTF-8 that is not empty, and its length in bytes.
std::pair<char32_t, std::size_t> first_character(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text.front());
    const auto length = std::max<std::size_t>(1, static_cast<std::size_t>(std::countl_one(lead)));
    char32_t code = length == 1 ? lead : lead & (0x7FU >> length);
    for (const char next : text.substr(1, length - 1)) {
        code = code << 6 | (static_cast<unsigned char>(next) & 0x3F);
    }
    return {code, std::min(length, text.size())};
}

} // namespace

std::string to_lower(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), lower);
    return result;
}

std::string to_upper(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), upper);
    return result;
}

bool equals_ignoring_case(std::string_view left, std::string_view right) {
    return std::ranges::equal(left, right, {}, lower, lower);
}

std::string_view trim(std::string_view text) {
    constexpr std::string_view white_space = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(white_space);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(white_space) - first + 1);
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    pieces.reserve(static_cast<std::size_t>(std::ranges::count(text, separator)) + 1);
    for (auto end = text.find(separator); end != std::string_view::npos; end = text.find(separator)) {
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    pieces.push_back(text);
    return pieces;
}

bool is_utf8(std::string_view bytes) {
    constexpr std::array<char32_t, 5> least_of_length{0, 0, 0x80, 0x800, 0x10000};
    while (!bytes.empty()) {
        const auto lead = static_cast<unsigned char>(bytes.front());
        const auto length = static_cast<std::size_t>(std::countl_one(lead));
        if (length == 0) {
            bytes.remove_prefix(1);
            continue;
        }
        if (length == 1 || length > 4 || length > bytes.size()) {
            return false;
        }
        char32_t code = lead & (0x7FU >> length);
        for (const char next : bytes.substr(1, length - 1)) {
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = code << 6 | (next & 0x3F);
        }
        if (code < least_of_length[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        bytes.remove_prefix(length);
    }
    return true;
}

std::string_view leading_columns(std::string_view text, std::size_t columns) {
    std::size_t used = 0;
    std::size_t end = 0;
    bool joins_next = false;
    while (end < text.size()) {
        const auto [character, length] = first_character(text.substr(end));
        // What follows a zero-width joiner is a part of the character before it, as in an emoji of a family.
        const std::size_t width = joins_next || is_in(joining, character) ? 0 : is_in(wide, character) ? 2 : 1;
        if (used + width > columns) {
            break;
        }
        used += width;
        end += length;
        joins_next = character == 0x200D;
    }
    return text.substr(0, end);
}

} // namespace vumo::platform
