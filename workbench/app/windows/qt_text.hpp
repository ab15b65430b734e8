#pragma once

#include <QString>
#include <string_view>

namespace vumo::studio {

inline QString to_qt(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace vumo::studio
