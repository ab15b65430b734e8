#pragma once

#include <compare>

#include "editor/model/control/base_component.hpp"

namespace vumo::editor {

class TVR2;

/// A module's place on the bus. A document may hold any numbers, and a new module has station 0.
struct TModuleAddress {
    int Group = 0;
    int Station = 0;

    auto operator<=>(const TModuleAddress&) const = default;
};

inline constexpr TModuleAddress CentralUnitAddress{0, 60};

/// Any node that stands for a unit on the bus.
class TGenericVUMO_Module : public TVumoBaseComponent {
    VUMO_NODE_CLASS(TVumoBaseComponent)

    QString ProductName;

    TModuleAddress GetAddress() const { return FAddress; }
    /// Goes through the two setters.
    void SetAddress(TModuleAddress address);
    int GetGroupAddress() const { return FAddress.Group; }
    virtual void SetGroupAddress(int value);
    int GetStationAddress() const { return FAddress.Station; }
    virtual void SetStationAddress(int value);
    /// "00:05"
    QString IoAddress() const override;

    /// The module itself when it is a central unit, else the nearest one that owns it.
    TVR2* CentralUnit() const;
    /// These three go through the central unit. Without one they give nothing and qUnknown.
    QString EnquiryText() const;
    TQualities ReadVumoPar(int parNr, int& value, bool useCache) const;
    TQualities WriteVumoPar(int parNr, int value) const;
    /// Fetches the text that the status column shows.
    void UpdateEnquiry();

    QString GetText(int column) const override;
    bool SetTextAllowed(const TDCtrl* ctrl, int column) const override;
    void SetText(TDCtrl* ctrl, int column, const QString& value) override;

protected:
    void Create() override;
    /// Throws EConvertError for a station that the user may not give this module.
    virtual void CheckStation(int station) const;
    /// Asks for a file name and saves the subtree as a module definition, without its station.
    void SaveToModuleFile();
    /// This module and those below it that have the address.
    std::vector<TGenericVUMO_Module*> ModulesAt(TModuleAddress address) const;

private:
    void EnterAddress(const QString& text);
    void StoreAddress(TModuleAddress address);

    TModuleAddress FAddress;
    QString FEnquiryValue;
};

/// A module made from a definition file. Its children are its I/O points.
class TVUMO_Module : public TGenericVUMO_Module {
    VUMO_NODE_CLASS(TGenericVUMO_Module)

    /// Whether points may be added, which a definition file otherwise forbids.
    bool GetEditingAllowed() const { return LocksMask.Contains(lkSubComponents); }
    void SetEditingAllowed(bool value);

    void AfterLoad() override;
    void GetFeatures(const TDCtrl* ctrl, TFeatureList& list) const override;
    bool PerformAction(TNodeAction& action) override;
    bool ForceSaveDefaultValues(const QString& attribute) const override;

protected:
    void Create() override;
    /// Called when the module has been added to a project.
    virtual void TakeAddress();
};

/// A module of digital inputs and outputs.
class TIOModule : public TVUMO_Module {
    VUMO_NODE_CLASS(TVUMO_Module)
};

} // namespace vumo::editor
