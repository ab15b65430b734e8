#pragma once

#include "editor/model/points/io_point.hpp"

namespace vumo::editor {

/// A point that is on or off. On its own, an intermediate bit of the logic.
class TBit : public TIO {
    VUMO_NODE_CLASS(TIO)

    /// The state when the source cannot be evaluated.
    bool FailState = false;

    void SetAsInteger(int value) override;
};

/// A bit of a module's parameter.
class TVUMO_Bit : public TBit {
    VUMO_NODE_CLASS(TBit)

    int Parameter = 0;
    /// 1 to 16; 1 is the least significant.
    int BitNumber = 0;

    std::optional<int> BusParameter() const override { return Parameter; }
    int GetBitMask() const override;
    QString IoAddress() const override;
    QString GetDefaultName() const override { return "Bit Signal"; }
    bool UseFolders() const override { return false; }
    bool PerformAction(TNodeAction& action) override;
    bool AcceptLinkDrop(const TDNode& target, const TDNode& dropped) const override;
};

class TVUMO_InputBit : public TVUMO_Bit {
    VUMO_NODE_CLASS(TVUMO_Bit)

    TVUMO_InputBit() { Input = true; }

    QString IoType() const override { return "DI"; }
    QString GetDefaultName() const override { return "Digital Input"; }
    void GetFeatures(const TDCtrl* ctrl, TFeatureList& list) const override;
};

class TVUMO_OutputBit : public TVUMO_Bit {
    VUMO_NODE_CLASS(TVUMO_Bit)

    QString IoType() const override { return "DO"; }
    QString GetDefaultName() const override { return "Digital Output"; }
    void GetFeatures(const TDCtrl* ctrl, TFeatureList& list) const override;
};

} // namespace vumo::editor
