#include "fieldapp/app/dff/dff_types.hpp"

#include <re2/re2.h>

#include "fieldapp/bus_client/types/text.hpp"

namespace vumo::field {

std::optional<DffParts> DffParts::fromFileName(std::string_view name) {
    static const RE2 pattern(R"(([A-Z][A-Z\d]{2})(?:-(\d+))?(?:_(\d{3}))?(?:_V(\d)_(\d+)(?:_(\d+))?)?(?:\.dff)?)");
    DffParts parts;
    std::string variant;
    std::string option;
    std::string major;
    std::string minor;
    std::string patch;
    if (!RE2::FullMatch(name, pattern, &parts.articleID, &variant, &option, &major, &minor, &patch)) {
        return std::nullopt;
    }
    parts.variant = parseDigits<int>(variant);
    parts.option = parseDigits<int>(option);
    parts.version = Version::tryFromString(major + '.' + minor + '.' + (patch.empty() ? "0" : patch));
    const bool hasNumberTooLarge = (!variant.empty() && !parts.variant) || (!major.empty() && !parts.version);
    return hasNumberTooLarge ? std::nullopt : std::optional(parts);
}

} // namespace vumo::field
