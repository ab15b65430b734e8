#pragma once

#include <QDateTime>
#include <QString>

#include "fieldapp/app/state_management/vumo_state.hpp"

namespace vumo::field {

/// Names what the bus is shorted to, the most dangerous first; empty when it is not. A short that was read before the
/// bus status could no longer be read is still told, as the last read, with its time.
inline QString shortCircuitText(const VumoState& state) {
    constexpr std::pair<CentralUnitField, const char*> shorts[]{
        {CentralUnitField::shortedToAC, "VUMO bus shorted to +24V AC (G)"},
        {CentralUnitField::shortedToDC, "VUMO bus shorted to +24V DC"},
        {CentralUnitField::shortedToGround, "VUMO bus shorted to ground (G0)"},
    };
    const auto& unit = state.centralUnitInfo();
    for (const auto& [field, text] : shorts) {
        if (unit && unit->boolFields.contains(field) && unit->boolFields.at(field)) {
            if (!unit->keptBoolFieldsReadTime) {
                return text;
            }
            const auto time =
                QDateTime::fromSecsSinceEpoch(std::chrono::system_clock::to_time_t(*unit->keptBoolFieldsReadTime))
                    .toString("HH:mm:ss");
            return QString("%1 (last read at %2)").arg(text, time);
        }
    }
    return {};
}

inline bool hasShortCircuit(const VumoState& state) {
    return !shortCircuitText(state).isEmpty();
}

} // namespace vumo::field
