#include "bus/io/io_error.hpp"

#include <algorithm>
#include <array>

#include "platform/log.hpp"

namespace vumo::bus {
namespace {

constexpr platform::Logger logger{"vumo::errors"};

constexpr std::array unreachable_errors = {std::errc::no_such_file_or_directory,
                                           std::errc::connection_refused,
                                           std::errc::connection_reset,
                                           std::errc::host_unreachable,
                                           std::errc::connection_aborted,
                                           std::errc::not_connected,
                                           std::errc::broken_pipe,
                                           std::errc::timed_out};

constexpr std::array network_errors = {std::errc::permission_denied, std::errc::operation_not_permitted,
                                       std::errc::network_unreachable};

constexpr std::array device_gone_errors = {std::errc::io_error, std::errc::no_such_device_or_address,
                                           std::errc::no_such_device};

bool is_one_of(std::error_code error, const auto& conditions) {
    return std::ranges::any_of(conditions, [&](std::errc condition) { return error == condition; });
}

class StreamErrorCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "stream"; }

    std::string message(int value) const override {
        switch (static_cast<StreamError>(value)) {
        case StreamError::TimeIsUp:
            return "Time is up";
        case StreamError::EndOfStream:
            return "Unexpected end of file";
        case StreamError::NotAnAddress:
            break;
        }
        return "Not an IP address";
    }
};

} // namespace

std::error_code make_error_code(StreamError error) {
    static const StreamErrorCategory category;
    return {static_cast<int>(error), category};
}

ErrorKind error_kind_from_io(std::error_code error) {
    if (is_one_of(error, unreachable_errors) || error == StreamError::NotAnAddress) {
        return ErrorKind::CentralUnreachable;
    }
    if (!is_one_of(error, network_errors)) {
        logger.warn("Unknown error kind when using VUMO: {}", error.message());
    }
    return ErrorKind::NetworkError;
}

bool is_device_gone(std::error_code error) {
    // A terminal only ever ends when it has been hung up.
    return error == StreamError::EndOfStream || is_one_of(error, device_gone_errors);
}

ErrorKind error_kind_from_serial(std::error_code error) {
    if (is_device_gone(error) || error == StreamError::TimeIsUp) {
        return ErrorKind::CentralUnreachable;
    }
    return error_kind_from_io(error);
}

} // namespace vumo::bus
