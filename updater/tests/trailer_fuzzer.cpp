#include <cstdlib>

#include "updater/download/signature.hpp"

/// The content and its signature always make up all of the file but the trailer, so no byte escapes the check.
/// Whatever the signature holds, nothing passes while the trust anchor cannot be read.
extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    constexpr std::size_t trailer_size = 16;
    const std::string_view bytes(data, size);
    const auto file = vumo::updater::split_signed_file(bytes);
    if (file && std::string(file->content).append(file->signature) != bytes.substr(0, size - trailer_size)) {
        std::abort();
    }
    if (vumo::updater::verify_signature(bytes, {.publisher = "CN=Publisher", .anchor = "/nonexistent/anchor.pem"})) {
        std::abort();
    }
    return 0;
}
