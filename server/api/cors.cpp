#include "server/api/cors.hpp"

#include <algorithm>

#include "platform/text.hpp"

namespace vumo::server::cors {
namespace {

constexpr std::string_view allowed_methods = "GET, PUT, POST, OPTIONS, DELETE";
constexpr std::string_view allowed_headers = "Authorization, Content-Type";
constexpr std::string_view method_header = "Access-Control-Request-Method";

bool is_allowed_header(std::string_view name) {
    return std::ranges::any_of(list_items(allowed_headers), [name](std::string_view allowed) {
        return platform::equals_ignoring_case(allowed, name);
    });
}

} // namespace

bool is_preflight(const Request& request) {
    return request.method == "OPTIONS" && request.header(method_header);
}

Response answer_preflight(const Request& request) {
    if (std::ranges::count(list_items(allowed_methods), request.header(method_header)) == 0) {
        return plain_text_response(Status::BadRequest, "The requested method is not allowed");
    }
    const auto requested_headers = list_items(request.header("Access-Control-Request-Headers").value_or(""));
    if (!std::ranges::all_of(requested_headers, is_allowed_header)) {
        return plain_text_response(Status::BadRequest, "A requested header is not allowed");
    }
    return {.headers = {{"Access-Control-Allow-Methods", allowed_methods},
                        {"Access-Control-Allow-Headers", allowed_headers}}};
}

void add_headers(const Request& request, std::vector<Header>& headers) {
    if (const auto origin = request.header("Origin")) {
        headers.push_back({"Access-Control-Allow-Origin", *origin});
    }
    headers.push_back({"Vary", "Origin, Access-Control-Request-Method, Access-Control-Request-Headers"});
}

} // namespace vumo::server::cors
