#pragma once

#include "editor/model/control/base_component.hpp"
#include "editor/model/smoke/function_test.hpp"

namespace vumo::editor {

class TSmokeComponent : public TVumoBaseComponent {
    VUMO_NODE_CLASS(TVumoBaseComponent)
};

/// A part of the building whose dampers close together. It owns their modules.
class TFireCell : public TSmokeComponent {
    VUMO_NODE_CLASS(TSmokeComponent)

    TOwned<TDamperFunctionTest> DamperFunctionTest;
    bool AlwaysIncludeFunctionTestCode = false;
    /// The cell's number; 0 until GetFireCellNumber has found one.
    mutable int FireCellID = 0;

    /// FireCellID. While that is 0, the number that ends the name is taken, for good; 0 when there is none.
    int GetFireCellNumber() const;

    using TDNode::GetUniqueName;
    /// The base, a blank and the first number from 1 that IsNameFree.
    QString GetUniqueName(const QString& base, const TClassList& classes) override;
    /// Whether no other cell below the owner has the name or the number.
    bool IsNameFree(const QString& name, int number) const;

    /// One line of "product name=path" for each type in the library of damper modules.
    static QStringList GetModuleTypes();

    QString GetText(int column) const override;
    bool SetTextAllowed(const TDCtrl* ctrl, int column) const override;
    void SetText(TDCtrl* ctrl, int column, const QString& value) override;
    void GetFeatures(const TDCtrl* ctrl, TFeatureList& list) const override;
    bool SubComponentSupported(const TDCtrl* ctrl, const TDNodeClass& type) const override;
    bool PerformAction(TNodeAction& action) override;
    TDNode& GetUndoNode(const TFeature& feature) override;
    void BeforeLoad() override;
    bool ForceSaveDefaultValues(const QString& attribute) const override;

protected:
    void Create() override;

private:
    std::vector<TFireCell*> OtherCells() const;
    void EditFunctionTest(const IView* view);
    bool AddModule(TNodeAction& action);

    mutable int FSavedAutoFireCellNumber = 0;
};

} // namespace vumo::editor
