#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "bus/damper_function.hpp"

namespace vumo::field {

using bus::DamperFunction;

enum class KnownDeviceType {
    qx0,
    qx1,
    qx2,
    qx3,
    t01,
    t03,
    kv2,
    kv3,
    vr2,
    u01,
    u02,
    w02,
    w03,
    w30,
    n12,
    n27,
    n45,
    n48,
    n49,
    lg1,
    lg2,
    j32,
};

/// The type of a module or central unit: a `KnownDeviceType`, or whatever other article id a device reported.
class VumoDeviceType {
public:
    /// Implicit, so that `type == KnownDeviceType::vr2` reads naturally.
    VumoDeviceType(KnownDeviceType type);

    /// Case-sensitive: "qx2" is an unknown type.
    static VumoDeviceType fromArticleID(std::string_view articleID);

    const std::string& articleID() const { return articleID_; }

    /// None for an unknown device type.
    std::optional<KnownDeviceType> known() const { return known_; }

    /// "QX2-1:015"
    std::string getFullArticle(std::optional<int> variant = {}, std::optional<int> option = {}) const;

    /// "VU:MOX - 015", or "UNKNOWN (ZZ9)".
    std::string getDisplayName(std::optional<int> variant = {}, std::optional<int> option = {}) const;

    bool operator==(const VumoDeviceType&) const = default;

private:
    explicit VumoDeviceType(std::string_view unknownArticleID) : articleID_(unknownArticleID) {}

    std::string articleID_;
    std::optional<KnownDeviceType> known_;
};

/// Whether the text is an upper-case letter followed by two upper-case letters or digits.
bool isArticleID(std::string_view text);

} // namespace vumo::field
