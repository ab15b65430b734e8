#pragma once

#include <vector>

#include "server/api/http_message.hpp"

/// Any origin may call the API: the token, which no browser adds by itself, is what keeps strangers out.
namespace vumo::server::cors {

bool is_preflight(const Request& request);

/// Grants the API's methods and headers, or refuses a preflight that asks for any other.
Response answer_preflight(const Request& request);

/// Adds what every answer to `request` carries.
void add_headers(const Request& request, std::vector<Header>& headers);

} // namespace vumo::server::cors
