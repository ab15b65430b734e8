#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string_view>
#include <utility>

namespace vumo::bus {

/// Every way in which a bus operation can fail.
enum class ErrorKind : std::uint8_t {
    Silent,
    NetworkError,
    DoubleAddressing,
    BusShorted,
    VumoNetError,
    InvalidReply,
    InvalidValue,
    FailedSending,
    CentralUnreachable,
    UnknownCentralVumoAddr,
};

inline constexpr std::array all_error_kinds = {ErrorKind::Silent,
                                               ErrorKind::NetworkError,
                                               ErrorKind::DoubleAddressing,
                                               ErrorKind::BusShorted,
                                               ErrorKind::VumoNetError,
                                               ErrorKind::InvalidReply,
                                               ErrorKind::InvalidValue,
                                               ErrorKind::FailedSending,
                                               ErrorKind::CentralUnreachable,
                                               ErrorKind::UnknownCentralVumoAddr};

template <typename Value>
using Result = std::expected<Value, ErrorKind>;

/// Converts to a failed `Result` of any value.
constexpr std::unexpected<ErrorKind> fail(ErrorKind kind) {
    return std::unexpected(kind);
}

/// Turns the failure of a conversion, which only says that it failed, into an error kind.
template <typename Maybe>
Result<typename Maybe::value_type> or_fail(Maybe maybe, ErrorKind kind) {
    if (!maybe) {
        return fail(kind);
    }
    return *std::move(maybe);
}

/// The description, for logs and other plain text.
std::string_view to_string(ErrorKind kind);

// The problem document of a kind, and the status with which the HTTP API sends it.
std::string_view error_kind_problem_type(ErrorKind kind);
std::string_view error_kind_title(ErrorKind kind);
std::string_view error_kind_detail(ErrorKind kind);
unsigned error_kind_http_status(ErrorKind kind);

/// How a client of the HTTP API recognises a kind.
std::optional<ErrorKind> error_kind_from_problem_type(std::string_view problem_type);

} // namespace vumo::bus
