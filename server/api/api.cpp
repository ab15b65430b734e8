#include "server/api/api.hpp"

#include "bus/io/error_text.hpp"
#include "platform/log.hpp"
#include "server/api/cors.hpp"
#include "server/api/request/body.hpp"
#include "server/api/request/url.hpp"
#include "server/api/routes/route_table.hpp"

namespace vumo::server {
namespace {

constexpr platform::Logger logger{"vumo_server"};

} // namespace

std::size_t Api::body_limit(const Request& head) const {
    return is_authorized(head) ? json_body_limit : 0;
}

Async<Reply> Api::handle(const Request& request) const {
    if (cors::is_preflight(request)) {
        co_return cors::answer_preflight(request);
    }
    const auto segments = path_segments(request.target);
    const auto* route = find_route(request.method, segments);
    if ((!route || route->needs_bearer_token) && !is_authorized(request)) {
        co_return Response{.status = Status::Unauthorized, .headers = {{"WWW-Authenticate", "Bearer"}}};
    }
    if (!route) {
        co_return Response{.status = Status::NotFound};
    }
    const auto path = route->path.read(segments);
    if (!path) {
        co_return plain_text_response(Status::NotFound, path.error());
    }
    try {
        co_return co_await route->handle({request, *path, state_});
    } catch (const std::exception& failure) {
        const auto text = bus::error_text(failure);
        logger.error("Request failed: {}", text);
        co_return plain_text_response(Status::InternalServerError, text);
    }
}

bool Api::is_authorized(const Request& request) const {
    constexpr std::string_view scheme = "Bearer ";
    const auto credentials = request.header("Authorization").value_or("");
    return credentials.starts_with(scheme) && token_.matches(credentials.substr(scheme.size()));
}

} // namespace vumo::server
