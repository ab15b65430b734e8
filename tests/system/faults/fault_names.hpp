#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace vumo::test {

/// A fault's description as the name of its test case: "the adapter is pulled" becomes "TheAdapterIsPulled".
inline std::string case_name_of(std::string_view what) {
    std::string name;
    bool starts_word = true;
    for (const char c : what) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
            starts_word = true;
        } else {
            name += starts_word ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            starts_word = false;
        }
    }
    return name;
}

} // namespace vumo::test
