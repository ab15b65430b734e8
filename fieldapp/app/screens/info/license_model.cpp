#include "fieldapp/app/screens/info/license_model.hpp"

#include <array>

#include "fieldapp/app/window/assets.hpp"

namespace vumo::field {
namespace {

struct Package {
    const char* name;
    const char* notice;
    /// The names of files in "assets/licenses/", with a space between them.
    const char* licenses;
};

constexpr std::array shipped{
    Package{"Boost", "Copyright (c) the Boost authors", "BSL-1.0"},
};

} // namespace

QStringList LicenseModel::packages() {
    QStringList names;
    for (const Package& package : shipped) {
        names += package.name;
    }
    return names;
}

QString LicenseModel::text() const {
    const Package& package = shipped.at(current_);
    QStringList parts{package.notice};
    for (const QString& license : QString(package.licenses).split(' ')) {
        parts += assetText("licenses/" + license + ".txt").trimmed();
    }
    return parts.join("\n\n");
}

} // namespace vumo::field
