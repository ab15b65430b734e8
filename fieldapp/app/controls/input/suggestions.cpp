#include "fieldapp/app/controls/input/suggestions.hpp"

namespace vumo::field {

bool fuzzyMatch(const QString& query, const QString& candidate) {
    const auto characters = candidate.toLower().toUcs4();
    qsizetype hit = -1;
    for (const auto wanted : query.toLower().toUcs4()) {
        hit = characters.indexOf(wanted, hit + 1);
        if (hit < 0) {
            return false;
        }
    }
    return true;
}

QStringList Suggestions::matching(const QString& text, QStringList candidates) {
    candidates.removeIf([&](const QString& candidate) { return !fuzzyMatch(text, candidate); });
    return candidates;
}

} // namespace vumo::field
