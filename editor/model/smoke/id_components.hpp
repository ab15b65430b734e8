#pragma once

#include "editor/model/control/base_component.hpp"
#include "editor/model/nodes/folder.hpp"

// The installer knows a damper or a detector by the identifier printed on it before it is known which module serves
// it. Until then a placeholder carries the identifier; assigning it to a part of a module makes it disappear.
namespace vumo::editor {

class TFireCell;

/// A part of a module, such as one of its two dampers. It is enabled while it is in use.
class TVUMO_IDComponent : public TFolder {
    VUMO_NODE_CLASS(TFolder)

    /// The part's fixed name within its module type: "D1".
    QString UnitID;

    QString GetDefaultName() const override;
    QString GetText(int column) const override;
    bool DropAllowed(const TDCtrl* ctrl, const TDNode& dropped) const override;
    /// Takes over the name and description of a placeholder in the same fire cell.
    void CustomDrop(TDNode& dropped) override;

protected:
    void Create() override;

private:
    bool Fits(const TDNode& placeholder) const;
};

/// A placeholder.
class TIDComponent : public TVumoBaseComponent {
    VUMO_NODE_CLASS(TVumoBaseComponent)

    /// The class of the parts that it can be assigned to.
    const TDNodeClass* RelatedComponentClass = nullptr;

    bool IsRelated(const TDNode& node) const;

    TImageRef GetImageIndex2(const TDCtrl*) const override;
    bool ValidPropertyValue(const QString& property, const TDNode* value) const override;
    bool DropAllowed(const TDCtrl* ctrl, const TDNode& dropped) const override;
    bool RemoveOnDrop(const TDNode& target) const override;
    void GetFeatures(const TDCtrl* ctrl, TFeatureList& list) const override;
    bool PerformAction(TNodeAction& action) override;
    TDNode& GetUndoNode(const TFeature& feature) override;

private:
    bool AssignToModule(const QString& actionName);
    TDNode* ReusableModule(const TFireCell& cell, const QString& actionName) const;
    TDNode* AddModule(TFireCell& cell, const QString& actionName) const;
    std::vector<TVUMO_IDComponent*> RelatedParts(const TDNode& module) const;
    TVUMO_IDComponent* FirstFreePart(const TDNode& module) const;
};

} // namespace vumo::editor
