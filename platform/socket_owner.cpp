#include "platform/socket_owner.hpp"

#include <charconv>
#include <cstring>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "platform/files.hpp"
#include "platform/text.hpp"

namespace vumo::platform {
namespace {

/// A socket that has been closed and waits out late packets. The system shows user 0 for it, whoever owned it.
constexpr std::string_view time_wait_state = "06";

template <typename Number>
std::optional<Number> number(std::string_view digits, int base = 16) {
    Number value{};
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

/// The system writes an address as 32-bit words in hexadecimal, each one the word of network-order bytes as the
/// processor reads it; copying a word back into memory restores the bytes.
std::optional<TcpEndpoint> endpoint_of(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos || (colon != 8 && colon != 32)) {
        return std::nullopt;
    }
    const auto port = number<std::uint16_t>(text.substr(colon + 1));
    if (!port) {
        return std::nullopt;
    }
    TcpEndpoint endpoint{.port = *port};
    const auto first_byte = colon == 8 ? std::size_t{12} : std::size_t{0};
    if (colon == 8) {
        endpoint.address[10] = 0xFF;
        endpoint.address[11] = 0xFF;
    }
    for (std::size_t word = 0; word * 8 < colon; ++word) {
        const auto value = number<std::uint32_t>(text.substr(word * 8, 8));
        if (!value) {
            return std::nullopt;
        }
        std::memcpy(&endpoint.address.at(first_byte + word * 4), &*value, sizeof *value);
    }
    return endpoint;
}

std::vector<std::string_view> fields_of(std::string_view line) {
    std::vector<std::string_view> fields;
    for (const auto field : split(line, ' ')) {
        if (!field.empty()) {
            fields.push_back(field);
        }
    }
    return fields;
}

/// A table has a heading line, then one line per socket: number, local and remote address, state, queues, timer,
/// retransmissions, owner, and more.
std::optional<UserId> owner_in_table(std::string_view table, const TcpEndpoint& local, const TcpEndpoint& remote) {
    const auto lines = split(table, '\n');
    for (auto line = lines.begin() + 1; line < lines.end(); ++line) {
        const auto fields = fields_of(*line);
        if (fields.size() < 8 || fields[3] == time_wait_state || endpoint_of(fields[1]) != local ||
            endpoint_of(fields[2]) != remote) {
            continue;
        }
        // Unlike the addresses, the owner is written in decimal.
        return number<UserId>(fields[7], 10);
    }
    return std::nullopt;
}

} // namespace

UserId effective_user() {
    return ::geteuid();
}

std::optional<UserId> tcp_socket_owner(const TcpEndpoint& local, const TcpEndpoint& remote,
                                       const std::filesystem::path& net_folder) {
    // A machine without IPv6 has no second table; a socket of either family may be in either table.
    for (const auto* table : {"tcp", "tcp6"}) {
        if (const auto text = read_file(net_folder / table)) {
            if (const auto owner = owner_in_table(*text, local, remote)) {
                return owner;
            }
        }
    }
    return std::nullopt;
}

} // namespace vumo::platform
