#pragma once

#include "fieldapp/app/state_management/vumo_state.hpp"

namespace vumo::field {

/// Names what the bus is shorted to, the most dangerous first; null when it is not.
inline const char* shortCircuitText(const VumoState& state) {
    constexpr std::pair<CentralUnitField, const char*> shorts[]{
        {CentralUnitField::shortedToAC, "VUMO bus shorted to +24V AC (G)"},
        {CentralUnitField::shortedToDC, "VUMO bus shorted to +24V DC"},
        {CentralUnitField::shortedToGround, "VUMO bus shorted to ground (G0)"},
    };
    const auto& unit = state.centralUnitInfo();
    for (const auto& [field, text] : shorts) {
        if (unit && unit->boolFields.contains(field) && unit->boolFields.at(field)) {
            return text;
        }
    }
    return nullptr;
}

inline bool hasShortCircuit(const VumoState& state) {
    return shortCircuitText(state) != nullptr;
}

} // namespace vumo::field
