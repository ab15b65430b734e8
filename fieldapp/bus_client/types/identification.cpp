#include "fieldapp/bus_client/types/identification.hpp"

#include <algorithm>
#include <array>
#include <string>

#include <re2/re2.h>

#include "fieldapp/bus_client/types/text.hpp"

namespace vumo::field {
namespace {

constexpr int groupBitOfSuffix = 0x800;

/// Programs that only exist for variant 1, although their names do not say so.
constexpr std::array optionsOfVariant1{20, 21, 25, 123};

BusResult<RawEnquiryParts> parseEnquiryFields(std::string_view text) {
    enum Field { article, variantField, optionField, firmware, plc, serial, fieldCount };
    auto fields = split(text, '\0');
    fields.resize(fieldCount);

    const auto variant = parseDigits<int>(fields[variantField]);
    const auto option = parseDigits<int>(fields[optionField]);
    if (!isArticleID(fields[article]) || !variant || (!option && !fields[optionField].empty())) {
        return std::unexpected(VumoCommunicationError::invalidValue);
    }
    const auto version = Version::tryFromString(fields[firmware]);
    const auto plcVersion = Version::tryFromString(fields[plc]);
    const auto serialNumber = parseDigits<std::uint64_t>(fields[serial]);
    if (!version || (!plcVersion && !fields[plc].empty()) || !serialNumber) {
        return std::unexpected(VumoCommunicationError::invalidReply);
    }
    return ExtendedTypeEnquiryParts{.deviceType = VumoDeviceType::fromArticleID(fields[article]),
                                    .version = *version,
                                    .variant = variant,
                                    .option = option,
                                    .serialNumber = serialNumber,
                                    .plcVersion = plcVersion};
}

} // namespace

std::optional<TypeEnquiryParts> parseTypeEnquiry(std::string_view text) {
    static const RE2 pattern(R"(^(...) [Vv][Ee]?[Rr]? ?(\d+\.\d+(?:\.\d+)?)(?::([0-9a-fA-F]{3}))?)");
    std::string article;
    std::string versionText;
    std::string suffix;
    if (!RE2::PartialMatch(text, pattern, &article, &versionText, &suffix)) {
        return std::nullopt;
    }
    const auto version = Version::tryFromString(versionText);
    if (!version) {
        return std::nullopt;
    }
    TypeEnquiryParts parts{.deviceType = VumoDeviceType::fromArticleID(article), .version = *version};
    if (const auto bits = parseDigits<int>(suffix, 16)) {
        parts.suffixFlag = (*bits & groupBitOfSuffix) != 0;
    }
    return parts;
}

std::optional<PlcParts> parsePlcString(std::string_view text) {
    static const RE2 pattern(R"([a-zA-Z][a-zA-Z0-9]{2}(?:-(\d+))?[_ ]?(\d{3})[_ -]?)"
                             R"((?:(?:[Vv][Ee]?[Rr]?)?(?:(\d)[.,]?(\d+)|(\d+\.\d+\.\d+)))?)");
    std::string variantText;
    int option = 0;
    std::string major;
    std::string minor;
    std::string longVersion;
    if (!RE2::FullMatch(text, pattern, &variantText, &option, &major, &minor, &longVersion)) {
        return std::nullopt;
    }
    auto variant = variantText.empty() ? 0 : parseDigits<int>(variantText);
    if (!variant) {
        return std::nullopt;
    }
    if (variant == 0 && std::ranges::count(optionsOfVariant1, option) > 0) {
        variant = 1;
    }
    return PlcParts{*variant, option, Version::tryFromString(major.empty() ? longVersion : major + '.' + minor)};
}

BusResult<RawEnquiryParts> parseExtendedEnquiryReply(std::string_view text) {
    if (text.contains('\0')) {
        return parseEnquiryFields(text);
    }
    if (const auto plain = parseTypeEnquiry(text)) {
        return *plain;
    }
    return std::unexpected(VumoCommunicationError::invalidReply);
}

} // namespace vumo::field
