#pragma once

#include <filesystem>
#include <string>

#include "tests/support/temp_folder.hpp"

namespace vumo::test {

/// Two PEM files.
struct Credentials {
    std::filesystem::path certificate;
    std::filesystem::path key;
};

struct CertificateRequest {
    std::string subject = "/O=Test/CN=Publisher";
    /// In the syntax of `openssl req -addext`.
    std::string extension = "extendedKeyUsage=codeSigning";
    /// -1 gives a certificate that has expired.
    int days = 2;
};

/// A certificate authority with keys that are made for this run and vanish with it.
class Authority {
public:
    Authority();

    [[nodiscard]] const std::filesystem::path& certificate() const { return own_.certificate; }
    [[nodiscard]] Credentials issue(const CertificateRequest& request = {});

private:
    TempFolder folder_;
    Credentials own_{folder_ / "authority.pem", folder_ / "authority.key"};
    int issued_ = 0;
};

} // namespace vumo::test
