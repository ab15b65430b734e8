#pragma once

#include "editor/model/views/controller.hpp"

namespace vumo::editor {

enum TMenuCategory { mcAdd, mcExtra, mcMain, mcFunction };

/// An entry of a node's menu.
class TFeature {
public:
    virtual ~TFeature() = default;

    /// Runs the entry as one undo step. Errors are logged.
    virtual void Execute(IView* view, TDCtrl& controller) = 0;
    /// The class of the child that the entry creates, if it does.
    virtual const TDNodeClass* AddedClass() const { return nullptr; }

    /// The action's name for PerformAction.
    QString FeatureName;
    QString VisibleName;
    TMenuCategory MenuCategory = mcAdd;
    int IconIndex = -1;
    bool Checked = false;
    bool Enabled = true;
    /// The menu leaves the entry out while this lock is active.
    TLockKind LockKind = lkNone;
    /// The selected rows.
    TDCtrlArray SourceControllers;
};

/// Adds a child of a class, and selects it or starts editing its name.
class TSubComponentFeature : public TFeature {
public:
    TSubComponentFeature(const TDNodeClass& subClassType, const QString& visibleName);

    void Execute(IView* view, TDCtrl& controller) override;
    const TDNodeClass* AddedClass() const override { return &SubClassType; }

    const TDNodeClass& SubClassType;
    bool StartEditName = false;
    /// The node added last.
    TWeak<TDNode> NewComp;

protected:
    /// Runs inside the undo step.
    virtual void CompleteComponent(TDNode&) {}
};

/// Runs the action FeatureName on each selected row.
class TOperationFeature : public TFeature {
public:
    TOperationFeature(const QString& featureName, const QString& visibleName, TMenuCategory category = mcMain);

    void Execute(IView* view, TDCtrl& controller) override;

private:
    TDNode& UndoNode(TDNode& instance) const;
};

class TFeatureList {
public:
    template <class Feature, class... Arguments>
    Feature& Add(Arguments&&... arguments) {
        FFeatures.push_back(std::make_unique<Feature>(std::forward<Arguments>(arguments)...));
        return static_cast<Feature&>(*FFeatures.back());
    }
    TSubComponentFeature& AddSubComponent(const TDNodeClass& type, const QString& visibleName);
    TOperationFeature& AddOperation(const QString& featureName, const QString& visibleName,
                                    TMenuCategory category = mcMain);

    void RemoveIf(const std::function<bool(const TFeature&)>& unwanted);
    void Clear(bool keepHelp = false);

    auto begin() const { return FFeatures.begin(); }
    auto end() const { return FFeatures.end(); }

private:
    std::vector<std::unique_ptr<TFeature>> FFeatures;
};

} // namespace vumo::editor
