#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "bus/parameter.hpp"

namespace vumo::field {

/// An address word that a module was sent and stored otherwise. A later change of that word starts from it, since
/// the bits that the module holds are not the ones meant.
struct MeantWord {
    int parameter = 0;
    bus::Word value = 0;

    bool operator==(const MeantWord&) const = default;
};

/// The words meant of one module: at most one for each parameter, in the order of their parameters. Each is kept until
/// the module is seen to hold it.
using MeantWords = std::vector<MeantWord>;

inline std::optional<bus::Word> meantValueOf(const MeantWords& words, int parameter) {
    const auto word = std::ranges::find(words, parameter, &MeantWord::parameter);
    return word == words.end() ? std::nullopt : std::optional(word->value);
}

/// Takes the place of the word meant for the same parameter.
inline void keepMeant(MeantWords& words, MeantWord word) {
    const auto place = std::ranges::lower_bound(words, word.parameter, {}, &MeantWord::parameter);
    if (place != words.end() && place->parameter == word.parameter) {
        *place = word;
    } else {
        words.insert(place, word);
    }
}

inline void dropMeant(MeantWords& words, int parameter) {
    std::erase_if(words, [parameter](const MeantWord& word) { return word.parameter == parameter; });
}

} // namespace vumo::field
