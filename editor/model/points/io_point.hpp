#pragma once

#include "editor/model/control/base_component.hpp"
#include "editor/model/nodes/reference.hpp"

namespace vumo::editor {

class TFunction;
class TGenericVUMO_Module;
class TVR2;

enum TEnableModes { emAlways, emOn, emOff, emEnableOn, emEnableOff };
const TEnumType& EnumType(TEnableModes);

/// One signal. Its function gives it a meaning, and its children are links and the points that it is computed from.
class TIO : public TVumoBaseComponent {
    VUMO_NODE_CLASS(TVumoBaseComponent)

    /// The point takes part in the configuration that was generated last.
    bool Active = false;
    /// That generation wrote an I/O function block for the point, so the logic leaves it out. Not stored.
    bool IoFunctionHandled = false;
    /// A source rather than a destination.
    bool Input = false;
    bool UseFailState = false;
    bool Inverted = false;
    bool FirmwareFunction = false;
    /// The hardware can be used in either direction.
    bool Bidirectional = false;
    TEnableModes EnableMode = emAlways;
    /// The point's function.
    TOwned<TReferenceDelegate> Action;
    /// The bit that emEnableOn and emEnableOff look at.
    TOwned<TReferenceDelegate> Enable;

    /// The target of Action.
    TFunction* GetFunction() const;

    TQualities GetQuality() const { return FQuality; }
    void SetQuality(TQualities value);
    int GetAsInteger() const { return FAsInteger; }
    /// Keeps what fits the point's bits.
    virtual void SetAsInteger(int value);

    /// The parameter that holds the point; nothing for an intermediate value of the logic.
    virtual std::optional<int> BusParameter() const { return std::nullopt; }
    virtual int GetBitMask() const { return 0; }
    virtual void SetBitMask(int) {}
    /// The bits of the parameter that no other point can be given.
    virtual int OccupiedBits() const { return GetBitMask(); }
    /// The module that has the parameter.
    virtual TGenericVUMO_Module* FindModule() const;

    /// Whether the project's central unit is.
    bool Online() const;
    /// Reads the value from the module.
    virtual void Update();
    /// Writes the value into the point's bits of the parameter.
    void Write();

    /// The address, marked when inverted; empty while the option ShowParameterDetails is off.
    virtual QString GetIODetails() const;

    QString GetDisplayName() const override;
    QString GetText(int column) const override;
    QString GetTextAsReference(int column) const override;
    bool SetTextAllowed(const TDCtrl* ctrl, int column) const override;
    void SetText(TDCtrl* ctrl, int column, const QString& value) override;
    TImageRef GetImageIndex(const TDCtrl* ctrl) const override;
    TImageRef GetImageIndex2(const TDCtrl* ctrl) const override;
    TLockKinds GetActiveLocks() const override;
    void GetFeatures(const TDCtrl* ctrl, TFeatureList& list) const override;
    bool PerformAction(TNodeAction& action) override;
    bool CustomDelete() override;
    bool AcceptLinkDrop(const TDNode& target, const TDNode& dropped) const override;
    TDNode* OnResolveReference(const QString& property, const QString& id) const override;

protected:
    void Create() override;
    void StoreValue(int value);
    TVR2* ProjectCentralUnit() const;
    /// "P128" or "P$80", as the option ParameterNumbers says.
    static QString ParameterText(int parameter);

private:
    QString AddressText() const;
    QString StatusText() const;
    void ApplyOnCreate();
    void RemoveFunction(const QString& description);

    TQualities FQuality = qUnknown;
    int FAsInteger = 0;
};

} // namespace vumo::editor
