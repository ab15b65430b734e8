#pragma once

#include <string>
#include <string_view>

#include "updater/tests/support/authority.hpp"
#include "updater/tests/support/tls_server.hpp"

namespace vumo::test {

/// The maker's side of an update: a server and a signing certificate, which the product settings are made to trust.
class Publisher {
public:
    Publisher();

    [[nodiscard]] TlsServer& server() { return server_; }
    [[nodiscard]] Authority& authority() { return authority_; }

    /// The bytes of the program with the publisher's signature, or with that of someone else.
    [[nodiscard]] std::string sign(const std::filesystem::path& program) const { return sign(program, signer_); }
    [[nodiscard]] static std::string sign(const std::filesystem::path& program, const Credentials& signer);

    /// The channel is "stable" or "beta".
    void announce(std::string_view channel, WebPage version);
    void offer(std::string_view channel, WebPage setup);

private:
    Authority authority_;
    Credentials signer_ = authority_.issue();
    TlsServer server_{authority_.issue({.subject = "/CN=Server", .extension = "subjectAltName=IP:127.0.0.1"})};
};

void override_product_setting(std::string_view name, const std::string& value);

} // namespace vumo::test
