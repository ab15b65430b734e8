#include "editor/ui/tree/row_model.hpp"

#include "editor/model/context/modify_scope.hpp"
#include "editor/ui/app/guarded.hpp"
#include "editor/ui/app/images.hpp"
#include "editor/ui/tree/tree_context.hpp"
#include "editor/ui/tree/tree_view.hpp"

namespace vumo::editor {
namespace {

QVariant CellImage(const TDCtrl& controller, int column) {
    if (column != colName && column != colAddress) {
        return {};
    }
    const QIcon image = RowImage(column == colName ? controller.GetImageIndex() : controller.GetImageIndex2());
    return image.isNull() ? QVariant() : image;
}

void SetCheckMark(TDNode& component, int column, bool checked) {
    if (component.UseColumnCheckMark(column)) {
        component.SetColumnCheckMark(column, checked);
    } else {
        const auto step = component.BeginModify(false, "Changed checkmark");
        component.SetEnabled(checked);
    }
}

} // namespace

TRowModel::TRowModel(TDNodeVirtualStringTree& view) : FView(view), FRoot(std::make_unique<TTreeRow>(view, nullptr)) {}

TTreeRow& TRowModel::RowAt(const QModelIndex& index) const {
    return index.isValid() ? *static_cast<TTreeRow*>(index.internalPointer()) : *FRoot;
}

QModelIndex TRowModel::IndexOf(const TTreeRow& row, int column) const {
    return row.Parent() ? createIndex(row.Index(), column, &row) : QModelIndex();
}

void TRowModel::Clear() {
    beginResetModel();
    FRoot = std::make_unique<TTreeRow>(FView, nullptr);
    endResetModel();
}

void TRowModel::Reconcile(TDNode* root) {
    bool changing = false;
    const auto beforeChange = [&] {
        if (!std::exchange(changing, true)) {
            emit layoutAboutToBeChanged();
        }
    };
    TTreeRow::TList removed;
    FRoot->Bind(root);
    FRoot->Reconcile(beforeChange, removed);
    if (!changing) {
        return;
    }
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex& index : before) {
        const TTreeRow& row = RowAt(index);
        after += row.IsRemoved() ? QModelIndex() : IndexOf(row, index.column());
    }
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

QModelIndex TRowModel::index(int row, int column, const QModelIndex& parent) const {
    return hasIndex(row, column, parent) ? IndexOf(*RowAt(parent).Children()[row], column) : QModelIndex();
}

QModelIndex TRowModel::parent(const QModelIndex& child) const {
    return child.isValid() ? IndexOf(*RowAt(child).Parent()) : QModelIndex();
}

int TRowModel::rowCount(const QModelIndex& parent) const {
    return parent.column() > 0 ? 0 : static_cast<int>(RowAt(parent).Children().size());
}

int TRowModel::columnCount(const QModelIndex&) const {
    return static_cast<int>(FView.Columns().size());
}

QVariant TRowModel::headerData(int section, Qt::Orientation, int role) const {
    if (role == Qt::ToolTipRole && FView.Context.HintMode() != THintMode::None) {
        return "Right-click to turn columns on/off";
    }
    return role == Qt::DisplayRole ? FView.Columns()[section].Caption : QVariant();
}

Qt::ItemFlags TRowModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return {};
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    if (const TDNode* component = RowAt(index).Component()) {
        flags.setFlag(Qt::ItemIsEditable, Guarded([&] { return FView.EditAllowed(*component, index.column()); }));
        flags.setFlag(Qt::ItemIsUserCheckable, FView.AllowChangeChecks(*component));
    }
    return flags;
}

QVariant TRowModel::data(const QModelIndex& index, int role) const {
    const TTreeRow& row = RowAt(index);
    return row.Component() ? Guarded([&] { return CellData(row, index.column(), role); }) : QVariant();
}

QVariant TRowModel::CellData(const TTreeRow& row, int column, int role) const {
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return FView.VirtualTreeGetText(*row.Controller(), column);
    case Qt::DecorationRole:
        return CellImage(*row.Controller(), column);
    case Qt::CheckStateRole:
        if (const auto checked = CheckMark(*row.Component(), column)) {
            return *checked ? Qt::Checked : Qt::Unchecked;
        }
        return {};
    default:
        return {};
    }
}

std::optional<bool> TRowModel::CheckMark(const TDNode& component, int column) const {
    if (component.UseColumnCheckMark(column)) {
        return component.GetColumnCheckMark(column);
    }
    const bool hasBox = column == colName && component.GetUseCheckMark() && FView.ShowChecks();
    return hasBox ? std::optional(component.GetEnabled()) : std::nullopt;
}

bool TRowModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const TTreeRow& row = RowAt(index);
    TDNode* component = row.Component();
    if (!component || value == data(index, role)) {
        return false;
    }
    Guarded([&] {
        if (role == Qt::CheckStateRole) {
            SetCheckMark(*component, index.column(), value == Qt::Checked);
        } else {
            component->SetText(row.Controller(), index.column(), value.toString());
        }
    });
    FView.Context.Refresh();
    return true;
}

} // namespace vumo::editor
