#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>

namespace vumo::editor {

class TDNode;
class TDNodeContext;

/// The whole state of a node, and optionally of its subtree, with every ID.
class TSnapshot {
public:
    TSnapshot(const TDNode& node, bool includeSubComponents);

    /// Reads the state back into the node, which stays the same object; its children, if included, are made anew.
    void Restore(TDNode& node) const;
    std::size_t Size() const { return static_cast<std::size_t>(FPacked.size()); }

private:
    /// Compressed, since the history is unlimited and a large project's document has megabytes.
    QByteArray FPacked;
    bool FIncludeSubComponents;
};

/// One undo step.
struct TModification {
    /// Empty stands for the system root.
    QString RootID;
    bool IncludeSubComponents = false;
    QString Description;
    std::optional<TSnapshot> UndoState;
    std::optional<TSnapshot> RedoState;

    std::size_t Size() const { return UndoState ? UndoState->Size() : 0; }
};

/// The history of a context. Misnested calls throw EAssertionFailed.
class TUndoRedoState {
public:
    explicit TUndoRedoState(TDNodeContext& context) : FContext(context) {}

    void Clear();

    /// Only the outermost pair records a step. Nodes call these through TModifyScope.
    void BeginModify(const QString& id, bool includeSubComponents);
    void EndModify(bool modified, const QString& description);

    /// -1 takes one step. From 0 up, restores the step that far from the position without moving it.
    void Undo(int index = -1);
    void Redo(int index = -1);
    bool CanUndo() const { return FUndoPos >= 0; }
    bool CanRedo() const { return FUndoPos < Count() - 1; }
    QString NextUndoName() const;
    QString NextRedoName() const;
    /// The lines of the change history, newest first.
    QStringList ViewChanges() const;

    /// Called at once, after each completed step and after each Undo and Redo.
    void SetOnChange(std::function<void()> handler);

    /// The oldest steps go when all together take more bytes than this. 0 is no limit.
    std::size_t MaxMemoryUsage = 0;

private:
    int Count() const { return static_cast<int>(FUndoRedoList.size()); }
    std::optional<TSnapshot> TakeSnapshot(const TModification& step) const;
    void Restore(const TModification& step, const std::optional<TSnapshot>& state, const QString& debugID) const;
    TDNode* NodeOf(const TModification& step) const;
    void CompleteStep(const QString& description);
    void ApplyMemoryLimit();
    void Changed() const;

    TDNodeContext& FContext;
    std::deque<TModification> FUndoRedoList;
    TModification Saved;
    int FModifyCount = 0;
    /// The last step that is in effect.
    int FUndoPos = -1;
    std::function<void()> FOnChange;
};

} // namespace vumo::editor
