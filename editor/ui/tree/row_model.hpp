#pragma once

#include <QAbstractItemModel>

#include "editor/ui/tree/tree_row.hpp"

namespace vumo::editor {

/// Presents a view's rows and cells to Qt. It keeps no data: every answer comes from a controller.
class TRowModel : public QAbstractItemModel {
public:
    explicit TRowModel(TDNodeVirtualStringTree& view);

    TTreeRow& RootRow() const { return *FRoot; }
    /// The root row for an invalid index.
    TTreeRow& RowAt(const QModelIndex& index) const;
    QModelIndex IndexOf(const TTreeRow& row, int column = 0) const;

    /// Drops every row.
    void Clear();
    /// Makes the rows match the document below `root`. Rows that remain keep their place in the selection.
    void Reconcile(TDNode* root);

    QModelIndex index(int row, int column, const QModelIndex& parent) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    QVariant CellData(const TTreeRow& row, int column, int role) const;
    std::optional<bool> CheckMark(const TDNode& component, int column) const;

    TDNodeVirtualStringTree& FView;
    std::unique_ptr<TTreeRow> FRoot;
};

} // namespace vumo::editor
