#include "editor/model/control/central_unit.hpp"

// Only the simulation in memory needs no bus channel. Without an open channel nothing is known.
namespace vumo::editor {

TQualities TVR2::ReadVumoModulePar(int group, int station, int parNr, int& value, bool) {
    const bool inMemory = Simulation && !SimulateModulesInVR2_EEPROM;
    const TParameterData* data = inMemory ? SimulatedData.TryGetData({group, station, parNr}) : nullptr;
    value = data ? data->Value : 0;
    return data ? data->Quality : qUnknown;
}

TQualities TVR2::WriteVumoModulePar(int group, int station, int parNr, int value, int bitMask) {
    if (!Simulation || SimulateModulesInVR2_EEPROM) {
        return qUnknown;
    }
    SimulatedData.SetData({group, station, parNr}, value, bitMask, qGood);
    return qGood;
}

QString TVR2::Enquiry(int, int) {
    return {};
}

} // namespace vumo::editor
