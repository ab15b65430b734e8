#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/descriptor.hpp"

namespace vumo::studio {

/// A member of the reply to "server start", such as "cli_server" or "auth_token". Throws if it has none.
[[nodiscard]] std::string member_of_start_reply(const std::string& reply, std::string_view name);

/// The far end of the command server or of the pipe.
class LineClient {
public:
    /// Connects to the command server that a reply to "server start" names. Throws if nobody listens there.
    static LineClient of_start_reply(const std::string& reply);
    static LineClient of_pipe(const std::filesystem::path& pipe);

    void send(std::string_view bytes) const;
    void end_sending() const;

    /// Nothing when the other side has closed. Throws when it neither answers nor closes.
    std::optional<std::string> read_line() const;

    std::optional<std::string> ask(const std::string& line) const {
        send(line + "\n");
        return read_line();
    }

private:
    explicit LineClient(platform::Descriptor socket) : socket_(std::move(socket)) {}

    platform::Descriptor socket_;
};

} // namespace vumo::studio
