#pragma once

#include "editor/model/control/modules.hpp"

// Damper modules are numbered upward to station 50 in each group, and I/O modules downward from 0:59.
namespace vumo::editor {

inline constexpr int LastDamperStation = 50;
inline constexpr int LastModuleStation = 59;

/// Whether modules are numbered in that group: 0, 61, 62 or 63.
bool IsModuleGroup(int group);

/// "5", "61:5", "61.5" or "61 5". Throws EConvertError for anything else and for a group that does not exist.
TModuleAddress ParseModuleAddress(QString text);

/// The address after the highest one on the module's bus; the first free one when that is taken.
TModuleAddress NextFreeDamperModuleAddress(const TGenericVUMO_Module& module);
/// The station below the lowest I/O module's; the highest free one in group 0 when that is taken.
TModuleAddress NextFreeIOModuleAddress(const TGenericVUMO_Module& module);

} // namespace vumo::editor
