#include "updater/download/signature.hpp"

#include <charconv>
#include <limits>
#include <memory>

#include <fmt/core.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/x509v3.h>

#include "platform/settings/product_settings.hpp"

namespace vumo::updater {
namespace {

constexpr std::string_view magic = "VUMOSIG1";
constexpr std::size_t length_digits = 8;

using Verdict = std::expected<void, std::string>;

template <auto Free>
struct Freeing {
    void operator()(auto* object) const { Free(object); }
};

using Bio = std::unique_ptr<BIO, Freeing<BIO_free>>;
using Cms = std::unique_ptr<CMS_ContentInfo, Freeing<CMS_ContentInfo_free>>;
using Store = std::unique_ptr<X509_STORE, Freeing<X509_STORE_free>>;

Bio reader_of(std::string_view bytes) {
    return Bio(BIO_new_mem_buf(bytes.data(), static_cast<int>(bytes.size())));
}

std::string subject_of(const X509* certificate) {
    const Bio text(BIO_new(BIO_s_mem()));
    X509_NAME_print_ex(text.get(), X509_get_subject_name(certificate), 0, XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB);
    char* characters = nullptr;
    const auto size = BIO_get_mem_data(text.get(), &characters);
    return {characters, static_cast<std::size_t>(size)};
}

/// A certificate without the extension is good for anything in OpenSSL's eyes, but not in ours.
bool may_sign_code(X509* certificate) {
    return (X509_get_extension_flags(certificate) & EXFLAG_XKUSAGE) != 0 &&
           (X509_get_extended_key_usage(certificate) & XKU_CODE_SIGN) != 0 &&
           (X509_get_key_usage(certificate) & KU_DIGITAL_SIGNATURE) != 0;
}

std::string reason_of_failed_check() {
    const char* detail = "";
    const auto error = ERR_peek_last_error_data(&detail, nullptr);
    if (ERR_GET_LIB(error) == ERR_LIB_CMS && ERR_GET_REASON(error) == CMS_R_CERTIFICATE_VERIFY_ERROR) {
        return fmt::format("The setup's certificate is not trusted ({})", detail);
    }
    return "The setup does not match its signature";
}

/// Digest, chain and dates.
Verdict check_content_and_chain(CMS_ContentInfo* signature, std::string_view content, const Trust& trust) {
    const Store anchors(X509_STORE_new());
    if (X509_STORE_load_file(anchors.get(), trust.anchor.c_str()) != 1) {
        return std::unexpected(fmt::format("The trust anchor {} cannot be read", trust.anchor.string()));
    }
    // OpenSSL 3.0 knows no purpose for code, so `check_signer` looks at the usage instead.
    X509_STORE_set_purpose(anchors.get(), X509_PURPOSE_ANY);
    ERR_clear_error();
    if (CMS_verify(signature, nullptr, anchors.get(), reader_of(content).get(), nullptr, CMS_BINARY) != 1) {
        return std::unexpected(reason_of_failed_check());
    }
    return {};
}

/// For a signature that has passed `check_content_and_chain`.
Verdict check_signer(CMS_ContentInfo* signature, const Trust& trust) {
    const auto* signers = CMS_get0_SignerInfos(signature);
    if (sk_CMS_SignerInfo_num(signers) != 1) {
        return std::unexpected("The setup has more than one signer");
    }
    X509* certificate = nullptr;
    X509_ALGOR* digest = nullptr;
    CMS_SignerInfo_get0_algs(sk_CMS_SignerInfo_value(signers, 0), nullptr, &certificate, &digest, nullptr);
    if (OBJ_obj2nid(digest->algorithm) != NID_sha256) {
        return std::unexpected("The setup's signature does not use SHA-256");
    }
    if (!may_sign_code(certificate)) {
        return std::unexpected("The setup's certificate is not one for signing programs");
    }
    if (const auto subject = subject_of(certificate); subject != trust.publisher) {
        return std::unexpected(fmt::format("The setup is signed by another publisher: {}", subject));
    }
    return {};
}

} // namespace

std::optional<SignedFile> split_signed_file(std::string_view bytes) {
    if (!bytes.ends_with(magic) || bytes.size() < magic.size() + length_digits) {
        return std::nullopt;
    }
    const auto rest = bytes.substr(0, bytes.size() - magic.size() - length_digits);
    const auto digits = bytes.substr(rest.size(), length_digits);
    std::size_t length = 0;
    if (std::from_chars(digits.begin(), digits.end(), length, 16).ptr != digits.end() || length > rest.size()) {
        return std::nullopt;
    }
    return SignedFile{.content = rest.substr(0, rest.size() - length), .signature = rest.substr(rest.size() - length)};
}

Trust configured_trust() {
    return {.publisher = platform::product_setting("UpdatePublisher"),
            .anchor = platform::product_setting("UpdateTrustAnchor")};
}

Verdict verify_signature(std::string_view bytes, const Trust& trust) {
    if (trust.publisher.empty() || trust.anchor.empty()) {
        return std::unexpected("No trusted publisher is configured");
    }
    if (bytes.size() > std::numeric_limits<int>::max()) {
        return std::unexpected("The setup is too large to be checked");
    }
    const auto file = split_signed_file(bytes);
    if (!file) {
        return std::unexpected("The setup is not signed");
    }
    const Cms signature(d2i_CMS_bio(reader_of(file->signature).get(), nullptr));
    if (!signature || CMS_is_detached(signature.get()) != 1) {
        return std::unexpected("The setup's signature cannot be read");
    }
    if (auto verdict = check_content_and_chain(signature.get(), file->content, trust); !verdict) {
        return verdict;
    }
    return check_signer(signature.get(), trust);
}

} // namespace vumo::updater
