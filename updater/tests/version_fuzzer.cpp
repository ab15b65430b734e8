#include <cstdlib>

#include <re2/re2.h>

#include "updater/version.hpp"

namespace {

/// The grammar as Semantic Versioning 2.0.0 itself writes it.
const RE2 grammar(R"((0|[1-9]\d*)\.(0|[1-9]\d*)\.(0|[1-9]\d*))"
                  R"((?:-((?:0|[1-9]\d*|\d*[a-zA-Z-][0-9a-zA-Z-]*)(?:\.(?:0|[1-9]\d*|\d*[a-zA-Z-][0-9a-zA-Z-]*))*))?)"
                  R"((?:\+([0-9a-zA-Z-]+(?:\.[0-9a-zA-Z-]+)*))?)");

bool fits_in_64_bits(std::string_view number) {
    constexpr std::string_view largest = "18446744073709551615";
    return number.size() < largest.size() || (number.size() == largest.size() && number <= largest);
}

} // namespace

/// Exactly what the grammar allows is accepted, as long as its numbers fit; and that has exactly one spelling, and
/// equals itself in the order.
extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    const std::string_view text(data, size);
    std::string major, minor, patch;
    const bool is_grammatical = RE2::FullMatch(text, grammar, &major, &minor, &patch) && fits_in_64_bits(major) &&
                                fits_in_64_bits(minor) && fits_in_64_bits(patch);
    const auto version = vumo::updater::parse_version(text);
    if (version.has_value() != is_grammatical ||
        (version && (to_string(*version) != text || *version < vumo::updater::parse_version(text).value()))) {
        std::abort();
    }
    return 0;
}
