#pragma once

#include <chrono>
#include <stdexcept>
#include <string>

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "bus/codec/bytes.hpp"
#include "platform/storage/descriptor.hpp"
#include "tests/support/eventually.hpp"

namespace vumo::sim::test {

/// A pty or a socket with no protocol on it and none of a real client's short time-outs.
class RawClient {
public:
    explicit RawClient(const std::string& device)
        : descriptor_(::open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC)) {}

    RawClient(const std::string& host, std::uint16_t port)
        : descriptor_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        const sockaddr_in address{
            .sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {::inet_addr(host.c_str())}};
        if (::connect(descriptor_.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            descriptor_ = {};
        }
    }

    [[nodiscard]] bool is_open() const { return static_cast<bool>(descriptor_); }

    bool send(bus::ByteView bytes) const { return descriptor_.write_all(bus::as_chars(bytes)); }

    /// Fewer bytes when the other end closes.
    [[nodiscard]] bus::Bytes receive(std::size_t count) const {
        constexpr auto patience = static_cast<int>(std::chrono::milliseconds{vumo::test::patience}.count());
        bus::Bytes bytes;
        pollfd readable{.fd = descriptor_.get(), .events = POLLIN};
        for (std::uint8_t byte = 0; is_open() && bytes.size() < count; bytes.push_back(byte)) {
            if (::poll(&readable, 1, patience) == 0) {
                throw std::runtime_error{"the simulator neither answered nor closed"};
            }
            if (::read(descriptor_.get(), &byte, 1) != 1) {
                break;
            }
        }
        return bytes;
    }

private:
    platform::Descriptor descriptor_;
};

} // namespace vumo::sim::test
