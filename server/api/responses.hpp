#pragma once

#include <string_view>

#include "bus/error.hpp"
#include "server/api/http_message.hpp"
#include "server/json/writer.hpp"

namespace vumo::server {

/// The problem object of a bus error, with the kind's status.
Response server_error_response(bus::ErrorKind kind);

/// A malformed connection or configuration script: the message as one JSON string.
Response server_error_response(Status status, std::string_view message);

/// 200 with the body that `to_body` makes of the value, or the problem object of the error.
template <typename Value, typename ToBody>
Response respond_json_result(const bus::Result<Value>& result, ToBody to_body) {
    return result ? json_response(Status::Ok, to_body(*result).text) : server_error_response(result.error());
}

} // namespace vumo::server
