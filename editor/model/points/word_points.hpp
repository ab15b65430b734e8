#pragma once

#include "editor/model/points/io_point.hpp"
#include "editor/model/support/bit_fields.hpp"

namespace vumo::editor {

/// A point with a number as its value. On its own, an intermediate word of the logic.
class TWord : public TIO {
    VUMO_NODE_CLASS(TIO)

    /// The value when the source cannot be evaluated.
    int FailState = 0;
    // The scaling is stored and shown only.
    double RangeX1 = 0;
    double RangeX2 = WholeWord;
    double RangeY1 = 0;
    double RangeY2 = WholeWord;

    bool AcceptLinkDrop(const TDNode& target, const TDNode& dropped) const override;
};

/// A masked part of a module's parameter.
class TVUMO_Word : public TWord {
    VUMO_NODE_CLASS(TWord)

    int Parameter = 0;

    std::optional<int> BusParameter() const override { return Parameter; }
    int GetBitMask() const override { return FBitMask; }
    void SetBitMask(int value) override { FBitMask = value; }
    QString IoAddress() const override;
    /// While the central unit is online, this also clears the bits of an output in the module.
    void Update() override;
    bool PerformAction(TNodeAction& action) override;

private:
    int FBitMask = WholeWord;
};

class TVUMO_InputWord : public TVUMO_Word {
    VUMO_NODE_CLASS(TVUMO_Word)

    TVUMO_InputWord() { Input = true; }

    QString GetDefaultName() const override { return "Read WORD"; }
    void GetFeatures(const TDCtrl* ctrl, TFeatureList& list) const override;
};

class TVUMO_AnalogInputWord : public TVUMO_InputWord {
    VUMO_NODE_CLASS(TVUMO_InputWord)

    QString IoType() const override { return "AI"; }
    QString GetDefaultName() const override { return "Analog Input"; }
};

class TVUMO_OutputWord : public TVUMO_Word {
    VUMO_NODE_CLASS(TVUMO_Word)

    QString GetDefaultName() const override { return "Write WORD"; }
    void GetFeatures(const TDCtrl* ctrl, TFeatureList& list) const override;
};

class TVUMO_AnalogOutputWord : public TVUMO_OutputWord {
    VUMO_NODE_CLASS(TVUMO_OutputWord)

    QString IoType() const override { return "AO"; }
    QString GetDefaultName() const override { return "Analog Output"; }
};

} // namespace vumo::editor
