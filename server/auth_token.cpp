#include "server/auth_token.hpp"

#include <stdexcept>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace vumo::server {
namespace {

constexpr std::size_t text_length = 44;

using TokenText = std::array<unsigned char, text_length + 1>;

TokenText encode(const AuthToken::Bytes& bytes) {
    TokenText text{};
    EVP_EncodeBlock(text.data(), bytes.data(), static_cast<int>(bytes.size()));
    return text;
}

} // namespace

AuthToken AuthToken::random() {
    Bytes bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("No secure random source for the API token");
    }
    return AuthToken{bytes};
}

std::string AuthToken::text() const {
    const auto text = encode(bytes_);
    return {text.begin(), text.begin() + text_length};
}

// Strict Base64 has one text for each byte string, so comparing texts is comparing what they decode to.
bool AuthToken::matches(std::string_view presented) const {
    return presented.size() == text_length && CRYPTO_memcmp(presented.data(), encode(bytes_).data(), text_length) == 0;
}

} // namespace vumo::server
