#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vumo::server {

struct Header {
    std::string_view name;
    std::string_view value;
};

/// An HTTP request as the API sees it. It refers to the connection's buffers, which outlive its handling.
struct Request {
    std::string_view method;
    std::string_view target;
    std::vector<Header> headers;
    std::string_view body;

    /// The length that the client sent or announced. A body beyond the limit is not read, and `body` is empty.
    std::size_t body_length = 0;

    /// The first header of this name, in any letter case.
    std::optional<std::string_view> header(std::string_view name) const;
};

enum class Status : std::uint16_t {
    SwitchingProtocols = 101,
    Ok = 200,
    NoContent = 204,
    BadRequest = 400,
    Unauthorized = 401,
    NotFound = 404,
    PayloadTooLarge = 413,
    HeadersTooLarge = 431,
    InternalServerError = 500,
};

/// An answer that is complete when it is made.
struct Response {
    Status status = Status::Ok;
    std::vector<Header> headers;
    std::string body;
};

Response plain_text_response(Status status, std::string text);
Response json_response(Status status, std::string text);

/// The items of a comma-separated header value.
std::vector<std::string_view> list_items(std::string_view value);

} // namespace vumo::server
