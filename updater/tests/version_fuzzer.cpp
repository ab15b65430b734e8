#include <cstdlib>

#include "updater/version.hpp"

/// Whatever is accepted has exactly one spelling, and equals itself in the order.
extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    const std::string_view text(data, size);
    const auto version = vumo::updater::parse_version(text);
    if (version && (to_string(*version) != text || *version < vumo::updater::parse_version(text).value())) {
        std::abort();
    }
    return 0;
}
