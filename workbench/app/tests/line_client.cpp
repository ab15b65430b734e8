#include "workbench/app/tests/line_client.hpp"

#include <stdexcept>

#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>
#include <sys/un.h>

#include "tests/support/eventually.hpp"

namespace vumo::studio {
namespace {

template <typename Address>
platform::Descriptor connect_to(int family, const Address& address) {
    platform::Descriptor socket(::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const timeval patience{.tv_sec = test::patience.count()};
    ::setsockopt(socket.get(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        throw std::runtime_error("Nobody listens");
    }
    return socket;
}

} // namespace

std::string member_of_start_reply(const std::string& reply, std::string_view name) {
    const auto members = nlohmann::json::parse(reply, nullptr, false);
    const auto member = members.is_object() ? members.find(name) : members.end();
    if (member == members.end() || !member->is_string()) {
        throw std::runtime_error("No " + std::string(name) + " in " + reply);
    }
    return member->get<std::string>();
}

LineClient LineClient::of_start_reply(const std::string& reply) {
    const auto server = member_of_start_reply(reply, "cli_server");
    const auto port = static_cast<std::uint16_t>(std::stoi(server.substr(server.rfind(':') + 1)));
    const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    return LineClient(connect_to(AF_INET, address));
}

LineClient LineClient::of_pipe(const std::filesystem::path& pipe) {
    sockaddr_un address{.sun_family = AF_UNIX};
    pipe.native().copy(address.sun_path, sizeof address.sun_path - 1);
    return LineClient(connect_to(AF_UNIX, address));
}

void LineClient::send(std::string_view bytes) const {
    // A server that has hung up shows in what is read next.
    ::send(socket_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

void LineClient::end_sending() const {
    ::shutdown(socket_.get(), SHUT_WR);
}

std::optional<std::string> LineClient::read_line() const {
    std::string line;
    for (char byte = 0; byte != '\n'; line += byte) {
        const auto count = ::recv(socket_.get(), &byte, 1, 0);
        if (count < 0 && errno == EAGAIN) {
            throw std::runtime_error("No answer came");
        }
        if (count <= 0) {
            return std::nullopt;
        }
    }
    line.pop_back();
    return line;
}

} // namespace vumo::studio
