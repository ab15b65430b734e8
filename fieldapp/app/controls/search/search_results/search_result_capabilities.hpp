#pragma once

#include "fieldapp/app/vumo/records/ids.hpp"
#include "fieldapp/app/vumo/records/module_capabilities.hpp"

namespace vumo::field {

class RowModalController;
class VumoController;
class VumoState;

/// The actions that a row of the search results offers at this moment.
ModuleCapabilities searchResultCapabilities(SearchResultId id, const VumoState& state, VumoController& controller,
                                            RowModalController& rowModal);

} // namespace vumo::field
