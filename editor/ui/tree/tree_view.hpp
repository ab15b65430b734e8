#pragma once

#include <QTreeView>

#include "editor/model/views/view.hpp"
#include "editor/ui/tree/tree_row.hpp"

class QMenu;

namespace vumo::editor {

class TDNodeVirtualStringTreeContext;
class TRowModel;
struct TTreeActions;

struct TTreeColumn {
    QString Caption;
    int Width = 100;
    int MinWidth = 50;
    bool Visible = true;
};

/// A view of a node tree. Its controllers decide what it lists, shows and offers, and they hold which rows are
/// expanded; the view only binds them to rows and draws. A change of the document marks the view as stale, and it
/// catches up in one pass, when the event loop comes round or, if it is hidden, when it is next shown or asked.
class TDNodeVirtualStringTree : public QTreeView, public IView {
public:
    /// The name is the key under which the options remember the visible columns.
    TDNodeVirtualStringTree(TDNodeVirtualStringTreeContext& context, const QString& name,
                            std::vector<TTreeColumn> columns);
    ~TDNodeVirtualStringTree() override;

    TDNodeVirtualStringTreeContext& Context;

    // What a kind of view decides

    virtual std::unique_ptr<TXmlVirtualStringTreeController> CreateController(TDNode& component);
    virtual QString VirtualTreeGetText(const TDCtrl& controller, int column) const;
    virtual int NodeHeight(const TDNode* component) const;
    virtual bool EditAllowed(const TDNode& component, int column) const;
    virtual bool ShowChecks() const { return true; }
    virtual bool AllowChangeChecks(const TDNode&) const { return true; }
    virtual bool AllowRightClick() const { return true; }
    /// Whether a right click with nothing selected offers the root's menu.
    virtual bool AllowWindowBackgroundRightClick() const { return false; }

    // Rows (tree_view.cpp)

    QString GetName() const override { return objectName(); }
    void InitView(TDNode* systemRoot) override;
    void Reset() override;
    void BeginUpdate() override;
    void EndUpdate() override;
    TDCtrl* GetRootController() override;
    TDCtrl* GetComponentController(const TDNode& component) override;

    /// The node whose children are the top level. Null when the document has no such node.
    TDNode* GetRoot() const;
    /// Marks the view as stale.
    void Refresh();
    /// The invisible row above the top level, after catching up.
    TTreeRow& RootRow();
    TTreeRow& RowAt(const QModelIndex& index) const;
    QModelIndex IndexOf(const TTreeRow& row, int column = 0) const;
    /// A row of the node, also inside collapsed rows. Null when the view does not list the node.
    TTreeRow* FindNodeOfComponent(const TDNode& component);
    int EnterCounts() const { return FEnterCounts; }

    const std::vector<TTreeColumn>& Columns() const { return FColumns; }
    void AutoFitColumns();
    /// Commits an open in-place editor.
    void EndEditNode();

    // Selection and expansion (tree_view_selection.cpp)

    void PostSelect(TDNode& component, bool add) override;
    void PostEditColumn(TDNode& component, int column) override;
    void PostExpand(TDNode& component) override;
    std::vector<TDNode*> GetSelectedComponents() const override;
    TDCtrl* GetSelectedController() const override;

    /// In tree order, without the rows whose node is gone.
    std::vector<TTreeRow*> SelectedRows() const;
    bool IsSelected(const TTreeRow& row) const;
    /// Null unless exactly one row is selected.
    TDNode* GetSelectedComponent() const;
    /// Selects the node's row and brings it into view. Null clears the selection.
    void SelectComponent(const TDNode* component, bool single);
    void EditColumn(const TDNode& component, int column);
    /// Selects the node, if need be after switching on the details of the row that hides it.
    void Reveal(TDNode& component);
    /// These two open or close one more level of the selected row, or of the whole view.
    void Expand();
    void Collapse();
    /// Looks for rows whose node's name contains the text, ignoring case.
    void Search(const QString& text, bool all, bool select);

    // Editing (editing/tree_view_editing.cpp). Each is one undo step.

    void EditCutAndCopy(bool cut);
    void AbortCut();
    /// Whether the row, or one above it, waits to be moved by Paste.
    bool IsCut(const TTreeRow& row) const;
    void Paste();
    void Delete();
    void MoveUp() { Move(-1); }
    void MoveDown() { Move(+1); }
    void DetailView(bool details);
    void EnableActions(const TTreeActions& actions) const;

protected:
    /// The view's root in a document.
    virtual TDNode* ChooseRoot(TDNode& systemRoot) const { return &systemRoot; }

    void doItemsLayout() override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

    // Drag and drop (editing/tree_view_dragging.cpp)

    void startDrag(Qt::DropActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void SetUpHeader();
    void ShowHeaderMenu(const QPoint& position);
    void Rebuild();
    void ShowExpansion(TTreeRow& row);
    void SelectRow(const TTreeRow& row, bool single, int column = 0);
    void PostTo(TDNode& component, std::unique_ptr<TDMessage> message);

    std::vector<TDNode*> CopiedComponents() const;
    bool CanPaste(TLockKinds selectionLocks) const;
    void PasteInto(TDNode& target, TDNode& component);
    bool CanMove(const TTreeRow& row, int direction) const;
    void Move(int direction);

    const std::vector<TTreeColumn> FColumns;
    std::unique_ptr<TRowModel> FModel;
    TWeak<TDNode> FSystemRoot;
    bool FStale = false;
    int FUpdateCount = 0;
    int FEnterCounts = 0;
    /// The IDs of the nodes last cut or copied, which an undo does not invalidate.
    QStringList CopyNodes;
    bool Cut = false;
    TWeak<TTreeRow> DragNode;
    /// Where the drag under way would drop; null when it would not.
    QRect FDropMark;
};

} // namespace vumo::editor
