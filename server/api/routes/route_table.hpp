#pragma once

#include <string_view>

#include "server/api/routes/call.hpp"

namespace vumo::server {

struct Route {
    std::string_view method;
    PathTemplate path;
    Async<Reply> (*handle)(Call call);
    bool needs_bearer_token = true;
};

/// The first route with this method whose path matches, if any.
const Route* find_route(std::string_view method, PathTemplate::Segments segments);

} // namespace vumo::server
