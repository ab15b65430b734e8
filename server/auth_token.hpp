#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vumo::server {

/// The secret that every client of the server presents, as padded standard Base64.
class AuthToken {
public:
    using Bytes = std::array<std::uint8_t, 32>;

    explicit AuthToken(const Bytes& bytes) : bytes_(bytes) {}

    /// Draws a token from the system's secure random source; throws if there is none.
    static AuthToken random();

    /// The 44 characters that clients send.
    std::string text() const;

    /// Whether `presented` is this token's one canonical text. Takes the same time wherever the two differ.
    bool matches(std::string_view presented) const;

private:
    Bytes bytes_;
};

} // namespace vumo::server
