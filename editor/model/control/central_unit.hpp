#pragma once

#include <cstdint>

#include "editor/model/control/modules.hpp"
#include "editor/model/control/parameter_allocation.hpp"
#include "editor/model/control/parameter_cache.hpp"

namespace vumo::editor {

enum class TVR2Languages { English, Swedish };
const TEnumType& EnumType(TVR2Languages);

/// The central unit. Its children are its own I/O points and the modules on its bus.
class TVR2 : public TGenericVUMO_Module {
    VUMO_NODE_CLASS(TGenericVUMO_Module)

    QString IP;
    int Port = 1024;
    /// Milliseconds.
    int Timeout = 2000;
    /// Parameter access goes to SimulatedData instead of the bus.
    bool Simulation = false;
    /// With Simulation: the modules' parameters are simulated in the unit's EEPROM.
    bool SimulateModulesInVR2_EEPROM = false;
    /// Whether the configuration holds I/O function blocks.
    bool UseFirmwareFunctions = true;
    // When the relay of digital output 4 opens.
    bool FunctionTest = false;
    bool Night = false;
    bool SumAlarm = false;
    bool Fire = false;
    TVR2Languages Language = TVR2Languages::English;
    /// The damper modules' communication watchdog, in seconds.
    int Watchdog = 30;

    bool Online = false;
    TParameterCache SimulatedData;
    /// The parameters that the online poll reads.
    TParameterCache OnlineReadCache;

    const QString& GetPinCode() const { return FPinCode; }
    /// Throws EConvertError unless the text is four hexadecimal digits.
    void SetPinCode(const QString& value);
    /// One digit in each nibble, the first one highest.
    std::uint16_t GetPinCodeBCD() const;
    void SetPinCodeBCD(std::uint16_t value);

    /// Whatever is given, the address becomes 0:60.
    void SetGroupAddress(int) override { Inherited::SetGroupAddress(CentralUnitAddress.Group); }
    void SetStationAddress(int) override { Inherited::SetStationAddress(CentralUnitAddress.Station); }

    /// The name of the control system that owns the unit.
    QString ProjectName() const;
    /// The unit itself or a module below it; of several with the address, the last.
    TGenericVUMO_Module* FindModule(int group, int station) const;
    /// The local memory as the unit's points use it now, leaving out `except`.
    TParameterAllocation GetParameterAllocation(const TDNode* except = nullptr) const;

    // Parameter access for all modules on the bus (central_unit_access.cpp)

    /// `value` is 0 when nothing could be read.
    TQualities ReadVumoModulePar(int group, int station, int parNr, int& value, bool useCache);
    /// Changes only the bits of the mask.
    TQualities WriteVumoModulePar(int group, int station, int parNr, int value, int bitMask);
    /// The module's reply to a type enquiry.
    QString Enquiry(int group, int station);

    void BeforeLoad() override;
    void AfterLoad() override;
    void BeforeClose() override { Online = false; }
    bool ForceSaveDefaultValues(const QString& attribute) const override;
    void GetFeatures(const TDCtrl* ctrl, TFeatureList& list) const override;
    bool PerformAction(TNodeAction& action) override;

protected:
    void Create() override;
    void CheckStation(int station) const override;

private:
    void TakeDefaultPin();
    bool AddModule(TNodeAction& action);

    QString FPinCode;
    /// Neither a document nor the user has set the PIN.
    bool FPinIsDefault = true;
};

} // namespace vumo::editor
