#include "server/api/http_message.hpp"

#include <algorithm>

#include "platform/text.hpp"
#include "server/api/request/url.hpp"

namespace vumo::server {

std::optional<std::string_view> Request::header(std::string_view name) const {
    for (const auto& candidate : headers) {
        if (platform::equals_ignoring_case(candidate.name, name)) {
            return candidate.value;
        }
    }
    return std::nullopt;
}

Response plain_text_response(Status status, std::string text) {
    return {status, {{"Content-Type", "text/plain; charset=utf-8"}}, std::move(text)};
}

Response json_response(Status status, std::string text) {
    return {status, {{"Content-Type", "application/json"}}, std::move(text)};
}

std::vector<std::string_view> list_items(std::string_view value) {
    auto items = split_non_empty(value, ',');
    std::ranges::transform(items, items.begin(), platform::trim);
    return items;
}

} // namespace vumo::server
