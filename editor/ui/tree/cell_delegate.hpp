#pragma once

#include <QLineEdit>
#include <QStyledItemDelegate>

namespace vumo::editor {

class TDNodeVirtualStringTree;

/// The edit box over a property's value. Up and Down finish the edit and move on to the next row.
class TPropertyEditLink : public QLineEdit {
public:
    static constexpr int MaxLength = 1023;

    TPropertyEditLink(QWidget* parent, QWidget& tree) : QLineEdit(parent), FTree(tree) {}

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget& FTree;
};

/// Draws a view's cells in the fonts that their controllers ask for, and supplies their hints and editors.
class TCellDelegate : public QStyledItemDelegate {
public:
    explicit TCellDelegate(TDNodeVirtualStringTree& view);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    TDNodeVirtualStringTree& FView;
};

} // namespace vumo::editor
