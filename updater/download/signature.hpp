#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// A signed program is laid out as packaging/sign writes it:
///
///     content | detached CMS signature of the content (DER) | its length (8 hex digits) | "VUMOSIG1"
namespace vumo::updater {

struct SignedFile {
    std::string_view content;
    std::string_view signature;
};

/// Nothing when the bytes do not end in a signature.
[[nodiscard]] std::optional<SignedFile> split_signed_file(std::string_view bytes);

/// Whose programs may be run.
struct Trust {
    /// The subject of the signer's certificate, as RFC 2253 writes it.
    std::string publisher;
    /// A PEM file. The system's own authorities are never asked.
    std::filesystem::path anchor;
};

[[nodiscard]] Trust configured_trust();

/// The error is the reason, in words for the user.
[[nodiscard]] std::expected<void, std::string> verify_signature(std::string_view bytes, const Trust& trust);

} // namespace vumo::updater
