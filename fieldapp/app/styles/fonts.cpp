#include "fieldapp/app/styles/fonts.hpp"

#include <QStringList>
#include <algorithm>
#include <array>

namespace vumo::field {
namespace {

struct Family {
    const char* alias;
    const char* typeface;
    QFont::Weight weight;
    bool oblique = false;
};

constexpr std::array families{
    Family{"45Light", "Roboto", QFont::Light},
    Family{"35Thin", "Roboto", QFont::Thin},
    Family{"55Roman", "Roboto", QFont::Normal},
    Family{"65Medium", "Roboto", QFont::Medium},
    Family{"75Bold", "Roboto", QFont::Bold},
    Family{"85Heavy", "Roboto", QFont::Black},
    Family{"47LightCondensed", "Roboto Condensed", QFont::Light},
    Family{"77BoldCondensedOblique", "Roboto Condensed", QFont::Bold, true},
    Family{"Terminal", "DejaVu Sans Mono", QFont::Normal},
};

/// Has the arrows and symbols that the typefaces lack.
constexpr const char* symbolTypeface = "Symbola";

} // namespace

QFont Fonts::get(const QString& family, double size, bool italic, bool underline) {
    const auto* found =
        std::ranges::find_if(families, [&](const Family& each) { return family == QLatin1StringView(each.alias); });
    const Family& cut = found == families.end() ? families.front() : *found;

    QFont font(QStringList{cut.typeface, symbolTypeface});
    font.setPixelSize(std::max(1, qRound(size)));
    font.setWeight(cut.weight);
    font.setItalic(italic || cut.oblique);
    font.setUnderline(underline);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

} // namespace vumo::field
