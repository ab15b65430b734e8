#include "server/api/request/url.hpp"

#include <charconv>

#include "platform/text.hpp"
#include "server/utf8.hpp"

namespace vumo::server {

std::vector<std::string_view> split_non_empty(std::string_view text, char separator) {
    auto pieces = platform::split(text, separator);
    std::erase(pieces, std::string_view{});
    return pieces;
}

std::vector<std::string_view> path_segments(std::string_view target) {
    return split_non_empty(target.substr(0, target.find('?')), '/');
}

std::string percent_decode(std::string_view text) {
    constexpr std::size_t escape_length = 3;
    if (!text.contains('%')) {
        return to_valid_utf8(text);
    }
    std::string bytes;
    while (!text.empty()) {
        auto byte = static_cast<unsigned char>(text.front());
        std::size_t length = 1;
        if (byte == '%' && text.size() >= escape_length) {
            const auto* const end = text.data() + escape_length;
            if (unsigned char escaped = 0; std::from_chars(text.data() + 1, end, escaped, 16).ptr == end) {
                byte = escaped;
                length = escape_length;
            }
        }
        bytes += static_cast<char>(byte);
        text.remove_prefix(length);
    }
    return to_valid_utf8(bytes);
}

} // namespace vumo::server
