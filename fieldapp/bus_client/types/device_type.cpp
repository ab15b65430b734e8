#include "fieldapp/bus_client/types/device_type.hpp"

#include <algorithm>
#include <array>

#include <fmt/core.h>

namespace vumo::field {
namespace {

using enum KnownDeviceType;

struct Product {
    KnownDeviceType type;
    std::string_view articleID;
    /// Empty for a type that is shown by its full article.
    std::string_view displayName;
};

constexpr auto products = std::to_array<Product>({
    {qx0, "QX0", ""},
    {qx1, "QX1", ""},
    {qx2, "QX2", "VU:MOX/BIX"},
    {qx3, "QX3", "VU:FAY/FAY+/FAY PRO"},
    {t01, "T01", ""},
    {t03, "T03", "VU:SAVIO"},
    {kv2, "KV2", "VU:LUMIFEX"},
    {kv3, "KV3", "VU:LUMIFEX"},
    {vr2, "VR2", "VU:KORVEN"},
    {u01, "U01", "VU:BRIXLINE"},
    {u02, "U02", "VU:Z-WIRE"},
    {w02, "W02", "VU:MOLTA"},
    {w03, "W03", "VU:RUNE"},
    {w30, "W30", "VU:HYLA"},
    {n12, "N12", "VU:VASTRIO"},
    {n27, "N27", "VU:DORANIO"},
    {n45, "N45", "VU:PELVIO"},
    {n48, "N48", "VU:MOLTIO"},
    {n49, "N49", "VU:TARVELIO"},
    {lg1, "LG1", "VU:PELVA"},
    {lg2, "LG2", ""},
    {j32, "J32", ""},
});

struct VariantName {
    KnownDeviceType type;
    int variant;
    std::string_view name;
};

constexpr auto variantNames = std::to_array<VariantName>({
    {qx2, 0, "VU:BIX"},
    {qx2, 1, "VU:MOX"},
    {qx3, 1, "VU:FAY"},
    {qx3, 2, "VU:FAY+"},
    {qx3, 3, "VU:FAY PRO"},
});

const Product& productOf(KnownDeviceType type) {
    return *std::ranges::find(products, type, &Product::type);
}

std::string_view baseName(KnownDeviceType type, std::optional<int> variant) {
    const auto named = std::ranges::find_if(
        variantNames, [&](const VariantName& entry) { return entry.type == type && entry.variant == variant; });
    return named != variantNames.end() ? named->name : productOf(type).displayName;
}

std::string_view damperFunctionSuffix(DamperFunction function) {
    switch (function) {
    case DamperFunction::Fire:
        return "";
    case DamperFunction::Evacuation:
        return "EVD";
    case DamperFunction::RegulatingFire:
        return "RFD";
    case DamperFunction::Regulating:
        return "RED";
    case DamperFunction::SmokeControl:
        return "SCD";
    }
    return "";
}

std::string nameSuffix(KnownDeviceType type, std::optional<int> option) {
    if (type == qx3) {
        const auto function = bus::damper_function_from_option(option);
        return std::string(function ? damperFunctionSuffix(*function) : "");
    }
    const bool isStandardOption = !option || option == 0 || option == 4;
    return isStandardOption ? "" : fmt::format("{:03}", *option);
}

} // namespace

VumoDeviceType::VumoDeviceType(KnownDeviceType type) : articleID_(productOf(type).articleID), known_(type) {}

VumoDeviceType VumoDeviceType::fromArticleID(std::string_view articleID) {
    const auto product = std::ranges::find(products, articleID, &Product::articleID);
    return product != products.end() ? VumoDeviceType(product->type) : VumoDeviceType(articleID);
}

std::string VumoDeviceType::getFullArticle(std::optional<int> variant, std::optional<int> option) const {
    auto article = articleID_;
    if (variant.value_or(0) != 0) {
        article += fmt::format("-{}", *variant);
    }
    if (option) {
        article += fmt::format(":{:03}", *option);
    }
    return article;
}

std::string VumoDeviceType::getDisplayName(std::optional<int> variant, std::optional<int> option) const {
    if (!known_) {
        return fmt::format("UNKNOWN ({})", getFullArticle(variant, option));
    }
    const auto base = baseName(*known_, variant);
    if (base.empty()) {
        return getFullArticle(variant, option);
    }
    const auto suffix = nameSuffix(*known_, option);
    return suffix.empty() ? std::string(base) : fmt::format("{} - {}", base, suffix);
}

bool isArticleID(std::string_view text) {
    const auto isUpper = [](char c) { return c >= 'A' && c <= 'Z'; };
    const auto isUpperOrDigit = [&](char c) { return isUpper(c) || (c >= '0' && c <= '9'); };
    return text.size() == 3 && isUpper(text[0]) && std::ranges::all_of(text, isUpperOrDigit);
}

} // namespace vumo::field
