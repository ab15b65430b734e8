#pragma once

#include "editor/model/tree/node.hpp"

namespace vumo::editor {

/// A child that stands for another node of its tree. It holds only texts and looks its target up on every access, so
/// the link survives when an undo deletes and recreates the target. A reference cannot point at a reference.
class TReference : public TDNode {
    VUMO_NODE_CLASS(TDNode)

    /// Null without a context. A text from a document that leads nowhere is logged at every attempt.
    TDNode* GetTarget() const { return Resolve(true); }
    template <class T>
    T* GetTarget() const {
        return ObjectAs<T>(GetTarget());
    }
    void SetTarget(TDNode* target);

    /// The target's ID, or its name when files do not hold the ID; empty without a target.
    QString GetTargetID() const;
    /// Takes an ID or a name, and lets go of the previous target.
    void SetTargetID(const QString& text);
    QString GetRealTargetID() const;
    void SetRealTargetID(const QString& id);
    /// The text that the link was last given by SetTargetID.
    const QString& GetTargetText() const { return FTargetID; }

    /// A node of another class does not count as the target.
    const TDNodeClass* TargetClass = nullptr;
    /// Called when the link is set, but not when a document is read.
    std::function<void()> OnSetTarget;
    /// Replaces the search of the whole tree for a target that is given by name.
    std::function<TDNode*(const QString& name)> OnFindByName;

    std::optional<QString> GetStoredText() const override;
    void ResolveReferences() override;
    void AfterLoad() override;
    QString GetStoredHint() const override;
    QString GetText(int column) const override;
    TImageRef GetImageIndex(const TDCtrl* ctrl) const override;
    void ChangeFontSettings(int column, TCellFont& font, bool selectedRow, bool selectedColumn) const override;
    bool IncludePropertyFeature() const override { return false; }
    void GetFeatures(const TDCtrl* ctrl, TFeatureList& list) const override;
    bool PerformAction(TNodeAction& action) override;

protected:
    void Create() override;

private:
    TDNode* Resolve(bool logFailure) const;
    TDNode* FindByText() const;
    TDNode* FindByName() const;
    TDNode* IfAcceptable(TDNode* node) const;
    void RegisterWith(TDNode* target) const;
    void Assign(const QString& realTargetID, const QString& targetID);
    void LogMissingTarget(const QString& text) const;
    void Changed(bool notify);

    QString FRealTargetID;
    QString FTargetID;
    /// The ID of the node last found by name, so that renaming it does not break the link.
    mutable QString FCachedTargetID;
    mutable TWeak<TDNode> FRegisteredWith;
};

/// A reference that is a property of its owner instead of a child.
class TReferenceDelegate : public TReference {
    VUMO_NODE_CLASS(TReference)

    bool SetStoredText(const QString& text) override;
};

} // namespace vumo::editor
