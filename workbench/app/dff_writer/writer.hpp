#pragma once

#include "bus/codec/bytes.hpp"
#include "workbench/app/dff/component.hpp"

namespace vumo::studio {

/// The device form file that reads back as `root`, each value in its smallest form. For tests and sample forms: the
/// suite itself never writes one. Throws std::invalid_argument for a name that the format cannot hold.
bus::Bytes write_dff(const DffComponent& root);

} // namespace vumo::studio
