#pragma once

#include "editor/ui/tree/tree_row.hpp"

namespace vumo::editor {

/// What letting go of a drag at one place would do.
struct TDrop {
    /// The row on which the drag began, and all the rows that were selected then.
    const TTreeRow& DragNode;
    std::vector<TTreeRow*> Dragged;
    /// The row under the pointer, in the view that takes the drop.
    TDNodeVirtualStringTree& View;
    const TTreeRow& Row;
    /// False above or below the row, which means its parent.
    bool OnNode = true;
    bool Shift = false;

    /// Move, copy, link or, when the drop is refused, ignore.
    Qt::DropAction Effect() const;
    /// Carries that effect out as one undo step.
    void Execute() const;

private:
    const TTreeRow& Target() const { return OnNode ? Row : *Row.Parent(); }
    bool AcceptsMove() const;
    bool AcceptsLink() const;
    void Link() const;
    void MoveOrCopy() const;
};

} // namespace vumo::editor
