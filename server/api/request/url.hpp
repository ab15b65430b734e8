#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vumo::server {

/// The pieces between the separators, without the empty ones.
std::vector<std::string_view> split_non_empty(std::string_view text, char separator);

/// The still encoded segments of a request target. Doubled and trailing slashes and the query make no difference.
/// Splitting comes before decoding, so that "%2Fdev%2FttyS0" is one segment.
std::vector<std::string_view> path_segments(std::string_view target);

/// Replaces every "%XX" by its byte, and then whatever is not UTF-8 by U+FFFD.
std::string percent_decode(std::string_view text);

} // namespace vumo::server
