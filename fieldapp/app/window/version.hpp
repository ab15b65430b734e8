#pragma once

#include <QString>

namespace vumo::field {

/// "1.22.0"; a pre-release has a suffix after a hyphen.
QString applicationVersion();

} // namespace vumo::field
