#include "updater/tests/support/authority.hpp"

#include "packaging/tests/release.hpp"

namespace vumo::test {

Authority::Authority() {
    run_tool("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-noenc", "-subj",
                         "/CN=Test authority", "-keyout", own_.key, "-out", own_.certificate});
}

Credentials Authority::issue(const CertificateRequest& request) {
    const auto name = std::to_string(++issued_);
    Credentials issued{folder_ / (name + ".pem"), folder_ / (name + ".key")};
    const auto form = folder_ / "request";
    run_tool("openssl", {"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-noenc", "-subj",
                         request.subject, "-addext", request.extension, "-keyout", issued.key, "-out", form});
    run_tool("openssl", {"x509", "-req", "-in", form, "-copy_extensions", "copy", "-days", std::to_string(request.days),
                         "-CA", own_.certificate, "-CAkey", own_.key, "-out", issued.certificate});
    return issued;
}

} // namespace vumo::test
