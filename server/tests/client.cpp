#include "server/tests/client.hpp"

#include <array>
#include <stdexcept>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include "platform/text.hpp"
#include "tests/support/eventually.hpp"

namespace vumo::server {
namespace {

constexpr unsigned final_or_masked = 0x80;
constexpr std::size_t length_in_2_bytes = 126;
constexpr std::size_t length_in_8_bytes = 127;

std::size_t big_endian(std::string_view bytes) {
    std::size_t number = 0;
    for (const unsigned char byte : bytes) {
        number = number << 8 | byte;
    }
    return number;
}

} // namespace

Client::Client(std::uint16_t port) : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    const timeval patience{.tv_sec = test::patience.count()};
    ::setsockopt(socket_.get(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    if (::connect(socket_.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        throw std::runtime_error("The server takes no connection");
    }
}

void Client::send(std::string_view bytes) {
    if (::send(socket_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL) != std::ssize(bytes)) {
        throw std::runtime_error("The server takes no more bytes");
    }
}

void Client::send(const Frame& frame) {
    const auto length = frame.payload.size();
    const bool is_short = length < length_in_2_bytes;
    std::string head = {static_cast<char>(final_or_masked | frame.opcode),
                        static_cast<char>(final_or_masked | (is_short ? length : length_in_2_bytes))};
    if (!is_short) {
        head += {static_cast<char>(length >> 8), static_cast<char>(length)};
    }
    const std::string mask_that_changes_nothing(4, '\0');
    send(head + mask_that_changes_nothing + frame.payload);
}

HttpAnswer Client::read_answer() {
    HttpAnswer answer{.status = std::stoi(take_line().substr(std::size("HTTP/1.1")))};
    for (auto line = take_line(); !line.empty(); line = take_line()) {
        const auto colon = line.find(':');
        answer.headers[platform::to_lower(line.substr(0, colon))] = platform::trim(line.substr(colon + 1));
    }
    if (const auto length = answer.headers.find("content-length"); length != answer.headers.end()) {
        answer.body = take(std::stoul(length->second));
    }
    return answer;
}

std::string Client::read_chunk() {
    auto chunk = take(std::stoul(take_line(), nullptr, 16));
    take_line();
    return chunk;
}

Frame Client::read_frame() {
    const auto opcode = static_cast<Frame::Opcode>(big_endian(take(1)) ^ final_or_masked);
    auto length = big_endian(take(1));
    if (length >= length_in_2_bytes) {
        length = big_endian(take(length == length_in_8_bytes ? 8 : 2));
    }
    return {opcode, take(length)};
}

bool Client::is_at_end() {
    return received_.empty() && !receive();
}

bool Client::has_bytes_within(std::chrono::milliseconds time) {
    pollfd ready{.fd = socket_.get(), .events = POLLIN};
    return !received_.empty() || ::poll(&ready, 1, static_cast<int>(time.count())) > 0;
}

bool Client::receive() {
    std::array<char, 65536> bytes;
    ssize_t count = 0;
    do {
        count = ::recv(socket_.get(), bytes.data(), bytes.size(), 0);
    } while (count < 0 && errno == EINTR);
    if (count < 0 && errno == EAGAIN) {
        throw std::runtime_error("The server sends nothing");
    }
    received_.append(bytes.data(), std::max<ssize_t>(count, 0));
    return count > 0;
}

std::string Client::take(std::size_t count) {
    while (received_.size() < count) {
        if (!receive()) {
            throw std::runtime_error("The server has closed the connection");
        }
    }
    auto bytes = received_.substr(0, count);
    received_.erase(0, count);
    return bytes;
}

std::string Client::take_line() {
    std::string line;
    while (!line.ends_with("\r\n")) {
        line += take(1);
    }
    return line.substr(0, line.size() - 2);
}

} // namespace vumo::server
