#include "fieldapp/app/screens/info/license_model.hpp"

#include <QRegularExpression>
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
    Package{"Archivo Black", "Copyright 2017 The Archivo Black Project Authors", "OFL-1.1"},
    Package{"Boost", "Copyright (c) Boost project contributors", "BSL-1.0"},
    Package{"CLI11", "Copyright (c) University of Cincinnati, developed by Henry Schreiner", "BSD-3-Clause"},
    Package{"clsx", "Copyright (c) Luke Edwards", "MIT"},
    Package{"curl", "Copyright (c) Daniel Stenberg et al.", "curl"},
    Package{"DejaVu fonts", "Copyright (c) 2003 by Bitstream, Inc. The DejaVu changes are in the public domain.",
            "Bitstream-Vera"},
    Package{"Floating UI", "Copyright (c) 2021-present Floating UI contributors", "MIT"},
    Package{"FLTK",
            "Copyright (c) Bill Spitzak and others. The updater is based in part on the work of the FLTK project.",
            "LGPL-2"},
    Package{"fmt", "Copyright (c) Victor Zverovich", "MIT"},
    Package{"i18next", "Copyright (c) 2011-present i18next", "MIT"},
    Package{"Inter", "Copyright 2016 The Inter Project Authors", "OFL-1.1"},
    Package{"JetBrains Mono", "Copyright 2020 The JetBrains Mono Project Authors", "OFL-1.1"},
    Package{"JSON for Modern C++", "Copyright (c) Niels Lohmann", "MIT"},
    Package{"libarchive", "Copyright (c) Tim Kientzle and others", "BSD-2-Clause"},
    Package{"Lucide", "Copyright (c) 2026 Lucide Icons and Contributors", "ISC"},
    Package{"Open Sans", "Copyright 2020 The Open Sans Project Authors", "OFL-1.1"},
    Package{"OpenSSL", "Copyright (c) The OpenSSL Project Authors", "Apache-2.0"},
    Package{"pugixml", "Copyright (c) Arseny Kapoulkine", "MIT"},
    Package{"Qt", "Copyright (c) The Qt Company Ltd. and other contributors. Linked dynamically.", "LGPL-3 GPL-3"},
    Package{"RE2", "Copyright (c) Google Inc. and the RE2 authors", "BSD-3-Clause"},
    Package{"React", "Copyright (c) Meta Platforms, Inc. and affiliates.", "MIT"},
    Package{"React Router", "Copyright (c) React Training LLC 2015-2019", "MIT"},
    Package{"Roboto", "Copyright (c) Google Inc.", "Apache-2.0"},
    Package{"spdlog", "Copyright (c) Gabi Melman", "MIT"},
    Package{"Swagger UI", "Copyright (c) SmartBear Software Inc.", "Apache-2.0"},
    Package{"Symbola",
            "Copyright (c) George Douros. Free for any use; may be opened, edited, modified and redistributed.", ""},
    Package{"tabbable", "Copyright (c) 2015 David Clark", "MIT"},
    Package{"zlib", "Copyright (c) Jean-loup Gailly and Mark Adler", "Zlib"},
    Package{"Zod", "Copyright (c) 2025 Colin McDonnell", "MIT"},
    Package{"Zstandard", "Copyright (c) Yann Collet and others", "BSD-3-Clause"},
    Package{"Zustand", "Copyright (c) 2019 Paul Henschel", "MIT"},
};

/// Joins the lines of each paragraph, so that the page can wrap them to its own width.
QString unwrapped(QString text) {
    static const QRegularExpression lineEnd("(?<!\n)\n(?!\n)");
    return text.replace(lineEnd, " ");
}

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
    for (const QString& license : QString(package.licenses).split(' ', Qt::SkipEmptyParts)) {
        parts += unwrapped(assetText("licenses/" + license + ".txt").trimmed());
    }
    return parts.join("\n\n");
}

} // namespace vumo::field
