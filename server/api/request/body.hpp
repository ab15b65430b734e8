#pragma once

#include <cstddef>
#include <expected>
#include <string>

#include "bus/codec/bytes.hpp"
#include "bus/parameter.hpp"
#include "server/api/http_message.hpp"

namespace vumo::server {

inline constexpr std::size_t write_body_limit = 262'144;
inline constexpr std::size_t json_body_limit = 2'097'152;

/// What a body says, or the plain-text answer that refuses it.
template <typename T>
using Body = std::expected<T, Response>;

struct GeneralMessageData {
    bus::Bytes message;
    bool expect_reply = false;
};

/// The member `data` of a write, as JSON or as a form. `T` is `bus::Word`, `bool`, `bus::Words` or `std::string`.
template <typename T>
Body<T> read_write_body(const Request& request);

/// The text of a configuration script; JSON only.
Body<std::string> read_cfg_body(const Request& request);

/// JSON only.
Body<GeneralMessageData> read_general_message_body(const Request& request);

} // namespace vumo::server
