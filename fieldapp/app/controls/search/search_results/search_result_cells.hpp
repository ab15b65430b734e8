#pragma once

#include "fieldapp/app/controls/module_table/cells/cell_content.hpp"
#include "fieldapp/app/state_management/vumo_state.hpp"

/// What the cells of the search results say.
namespace vumo::field {

CellValue getTextValue(const VumoState& state, SearchResultId id, TextColumn column);
/// `value` of the row's cell, with the address of a module that holds other commands than it was sent marked until
/// they are read back as sent: its damper may be forced, and the bar tells of that only for a while.
CellValue withHeldCommands(const VumoState& state, SearchResultId id, TextColumn column, CellValue value);
StatusBitValue getStatusValue(const VumoState& state, SearchResultId id, PrimaryStatusBit bit);

/// Where the central unit's configuration has the module, and whether that suits a module of its kind.
ValidCellContent fireCellContent(const Vr2Config* config, Address address, const std::optional<VumoDeviceType>& type);

/// Only a VR2 holds a smoke-control configuration.
bool hasVr2CentralUnit(const VumoState& state);
/// Null until some of it has been read.
const Vr2Config* vr2ConfigOf(const VumoState& state);

} // namespace vumo::field
