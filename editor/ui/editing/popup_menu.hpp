#pragma once

class QMenu;

namespace vumo::editor {

class TDNodeVirtualStringTree;

/// Fills an empty menu with what the selected rows of the view offer.
void BuildPopupMenu(QMenu& menu, TDNodeVirtualStringTree& tree);

} // namespace vumo::editor
