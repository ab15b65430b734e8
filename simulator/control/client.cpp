#include "simulator/control/client.hpp"

#include <utility>

#include <boost/asio/ip/tcp.hpp>
#include <fmt/core.h>

#include "simulator/control/commands.hpp"

namespace vumo::sim {

std::expected<std::string, std::string> send_command(std::string_view address, std::string_view command) {
    const auto colon = address.rfind(':');
    if (colon == std::string_view::npos) {
        return std::unexpected(fmt::format("expected host:port, not \"{}\"", address));
    }
    boost::asio::ip::tcp::iostream stream{std::string{address.substr(0, colon)},
                                          std::string{address.substr(colon + 1)}};
    stream << command << std::endl;
    std::string output;
    for (std::string line; std::getline(stream, line); output += line + '\n') {
        if (line == ok_line) {
            return output;
        }
        if (line.starts_with(error_prefix)) {
            return std::unexpected(line.substr(error_prefix.size()));
        }
    }
    return std::unexpected(fmt::format("no simulator answers at {}: {}", address, stream.error().message()));
}

} // namespace vumo::sim
