#include "editor/model/context/undo.hpp"

#include <algorithm>

#include "editor/model/context/context.hpp"
#include "editor/model/host.hpp"
#include "editor/model/support/errors.hpp"

namespace vumo::editor {
namespace {

constexpr int FastestCompression = 1;

} // namespace

TSnapshot::TSnapshot(const TDNode& node, bool includeSubComponents) : FIncludeSubComponents(includeSubComponents) {
    const TSaveOptions everything{includeSubComponents, true, true, true};
    FPacked = qCompress(node.SaveToXmlStream(everything), FastestCompression);
    FPacked.squeeze();
}

void TSnapshot::Restore(TDNode& node) const {
    if (FIncludeSubComponents) {
        node.Clear();
    }
    node.LoadFromXmlStream(qUncompress(FPacked));
}

void TUndoRedoState::Clear() {
    FUndoRedoList.clear();
    Saved = {};
    FModifyCount = 0;
    FUndoPos = -1;
    MaxMemoryUsage = 0;
}

void TUndoRedoState::BeginModify(const QString& id, bool includeSubComponents) {
    if (FModifyCount == 0) {
        Saved = {.RootID = id, .IncludeSubComponents = includeSubComponents};
        try {
            Saved.UndoState = TakeSnapshot(Saved);
        } catch (const std::exception& error) {
            LogError(error, id);
            throw;
        }
    }
    ++FModifyCount;
}

void TUndoRedoState::EndModify(bool modified, const QString& description) {
    if (FModifyCount <= 0) {
        throw EAssertionFailed("TUndoRedoState.EndModify: EndModify was called more times than BeginModify");
    }
    if (--FModifyCount > 0) {
        return;
    }
    if (modified) {
        CompleteStep(description);
    }
    Saved = {};
}

void TUndoRedoState::CompleteStep(const QString& description) {
    Saved.Description = description;
    try {
        Saved.RedoState = TakeSnapshot(Saved);
    } catch (const std::exception& error) {
        LogError(error, Saved.RootID);
    }
    FUndoRedoList.resize(FUndoPos + 1);
    FUndoRedoList.push_back(std::move(Saved));
    ++FUndoPos;
    ApplyMemoryLimit();
    Changed();
}

void TUndoRedoState::Undo(int index) {
    if (FModifyCount != 0) {
        throw EAssertionFailed("TUndoRedoState.Undo: should not be called while modifying");
    }
    if (const int target = FUndoPos - std::max(index, 0); target >= 0) {
        FUndoPos -= index < 0 ? 1 : 0;
        const TModification& step = FUndoRedoList[target];
        Restore(step, step.UndoState, "Restored undo state " + step.Description);
        ApplyMemoryLimit();
    }
    Changed();
}

void TUndoRedoState::Redo(int index) {
    if (FModifyCount != 0) {
        throw EAssertionFailed("TUndoRedoState.Redo: should not be called while modifying");
    }
    if (const int target = FUndoPos + std::max(index, 0) + 1; target < Count()) {
        FUndoPos += index < 0 ? 1 : 0;
        const TModification& step = FUndoRedoList[target];
        Restore(step, step.RedoState, "Restored redo state " + step.Description);
    }
    Changed();
}

QString TUndoRedoState::NextUndoName() const {
    return CanUndo() ? FUndoRedoList[FUndoPos].Description : QString();
}

QString TUndoRedoState::NextRedoName() const {
    return CanRedo() ? FUndoRedoList[FUndoPos + 1].Description : QString();
}

QStringList TUndoRedoState::ViewChanges() const {
    QStringList lines;
    for (const TModification& step : FUndoRedoList) {
        lines.prepend(QString("%1 (%2)").arg(step.Description, step.RootID));
    }
    return lines;
}

void TUndoRedoState::SetOnChange(std::function<void()> handler) {
    FOnChange = std::move(handler);
    Changed();
}

TDNode* TUndoRedoState::NodeOf(const TModification& step) const {
    TDNode* root = FContext.GetSystemRoot();
    return root && !step.RootID.isEmpty() ? root->FindByID(step.RootID) : root;
}

std::optional<TSnapshot> TUndoRedoState::TakeSnapshot(const TModification& step) const {
    const TDNode* node = NodeOf(step);
    return node ? std::optional(TSnapshot(*node, step.IncludeSubComponents)) : std::nullopt;
}

void TUndoRedoState::Restore(const TModification& step, const std::optional<TSnapshot>& state,
                             const QString& debugID) const {
    TDNode* node = NodeOf(step);
    if (node && state) {
        state->Restore(*node);
        FContext.Reinit();
        node->Invalidate(true, debugID);
    }
}

void TUndoRedoState::ApplyMemoryLimit() {
    if (MaxMemoryUsage == 0) {
        return;
    }
    std::size_t usage = 0;
    for (const TModification& step : FUndoRedoList) {
        usage += step.Size();
    }
    // Steps that wait to be redone build on one another, so they stay.
    for (; usage > MaxMemoryUsage && FUndoPos >= 0; --FUndoPos) {
        usage -= FUndoRedoList.front().Size();
        FUndoRedoList.pop_front();
    }
}

void TUndoRedoState::Changed() const {
    if (FOnChange) {
        FOnChange();
    }
}

} // namespace vumo::editor
