#include "server/api/responses.hpp"

namespace vumo::server {

Response server_error_response(bus::ErrorKind kind) {
    return json_response(static_cast<Status>(bus::error_kind_http_status(kind)), json::value(kind).text);
}

Response server_error_response(Status status, std::string_view message) {
    return json_response(status, json::value(message).text);
}

} // namespace vumo::server
