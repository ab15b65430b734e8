#include "tray/ui/property_grid.hpp"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <map>

#include "platform/text.hpp"

namespace vumo::tray {
namespace {

constexpr int NameColumn = 0;
constexpr int ValueColumn = 1;
constexpr int RowHeight = 21;

QString TextOf(std::string_view text) {
    return QString::fromUtf8(text.data(), std::ssize(text));
}

} // namespace

class TPropertyGrid::TDelegate : public QStyledItemDelegate {
public:
    explicit TDelegate(TPropertyGrid& grid) : QStyledItemDelegate(&grid), FGrid(grid) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QStyledItemDelegate::sizeHint(option, index).expandedTo({0, RowHeight});
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        painter->setPen(option.palette.color(QPalette::Midlight));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        if (index.column() == NameColumn) {
            painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        }
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        const auto* row = FGrid.RowOf(index);
        if (row == nullptr || index.column() != ValueColumn) {
            return nullptr;
        }
        FGrid.FEditor = row->Choices.empty() ? CreateTextField(parent) : CreateChoice(parent, row->Choices);
        FGrid.FEditing.OnChangeValue();
        return FGrid.FEditor;
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        if (!FGrid.Take(index, editor->property(editor->metaObject()->userProperty().name()).toString())) {
            setEditorData(editor, index);
        }
    }

private:
    QWidget* CreateTextField(QWidget* parent) const {
        auto* field = new QLineEdit(parent);
        field->setFrame(false);
        connect(field, &QLineEdit::textEdited, FGrid.FEditing.OnChangeValue);
        return field;
    }

    QWidget* CreateChoice(QWidget* parent, const std::vector<std::string>& choices) const {
        auto* choice = new QComboBox(parent);
        for (const auto& name : choices) {
            choice->addItem(TextOf(name));
        }
        connect(choice, &QComboBox::activated, &FGrid, [&grid = FGrid, choice] { grid.commitData(choice); });
        return choice;
    }

    TPropertyGrid& FGrid;
};

TPropertyGrid::TPropertyGrid(int nameWidth) {
    setColumnCount(2);
    setHeaderHidden(true);
    setIndentation(11);
    setColumnWidth(NameColumn, nameWidth);
    setEditTriggers(NoEditTriggers);
    setItemDelegate(new TDelegate(*this));
}

void TPropertyGrid::EnableEditing(TEditing editing) {
    FEditing = std::move(editing);
    const auto editValue = [this](QTreeWidgetItem* item) {
        if (item != nullptr && item == currentItem() && state() != EditingState && item->childCount() == 0) {
            editItem(item, ValueColumn);
        }
    };
    connect(this, &QTreeWidget::itemClicked, this, editValue);
    connect(this, &QTreeWidget::itemActivated, this, editValue);
    connect(this, &QTreeWidget::currentItemChanged, this, [this, editValue](QTreeWidgetItem* item) {
        if (hasFocus()) {
            editValue(item);
        }
    });
}

void TPropertyGrid::Update(TGridRows rows) {
    const bool hasSamePaths = std::ranges::equal(rows, FRows, {}, &TGridRow::Path, &TGridRow::Path);
    FRows = std::move(rows);
    if (!hasSamePaths) {
        Rebuild();
    }
    for (std::size_t row = 0; row < FRows.size(); ++row) {
        const auto value = TextOf(FRows[row].Value);
        FItems[row]->setText(ValueColumn, value);
        FItems[row]->setToolTip(ValueColumn, value.isEmpty() ? value : "<nobr>" + value.toHtmlEscaped());
    }
}

bool TPropertyGrid::CommitEdit() {
    FWasRefused = false;
    if (FEditor) {
        commitData(FEditor);
    }
    CancelEdit();
    return !FWasRefused;
}

void TPropertyGrid::CancelEdit() {
    if (FEditor) {
        closeEditor(FEditor, QAbstractItemDelegate::NoHint);
    }
    FEditor = nullptr;
}

QTreeWidgetItem* TPropertyGrid::ItemAt(std::string_view path) const {
    const auto row = std::ranges::find(FRows, path, &TGridRow::Path);
    return row != FRows.end() ? FItems.at(row - FRows.begin()) : nullptr;
}

void TPropertyGrid::Rebuild() {
    clear();
    FItems.clear();
    std::map<std::pair<QTreeWidgetItem*, std::string_view>, QTreeWidgetItem*> childNamed;
    for (const auto& row : FRows) {
        auto* item = invisibleRootItem();
        for (const auto name : platform::split(row.Path, '\\')) {
            auto*& child = childNamed[{item, name}];
            if (child == nullptr) {
                child = new QTreeWidgetItem(item, {TextOf(name)});
            }
            item = child;
        }
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        FItems.push_back(item);
    }
    expandAll();
}

const TGridRow* TPropertyGrid::RowOf(const QModelIndex& index) const {
    const auto item = std::ranges::find(FItems, itemFromIndex(index));
    return item != FItems.end() ? &FRows[item - FItems.begin()] : nullptr;
}

/// False when the text was refused.
bool TPropertyGrid::Take(const QModelIndex& index, const QString& text) {
    if (text == index.data().toString()) {
        return true;
    }
    const auto path = RowOf(index)->Path;
    const auto taken = FEditing.OnSetValue(path, text.toStdString());
    FWasRefused = !taken;
    if (!taken) {
        // Later, since a message box would take the focus from the edit field and so destroy it under our feet.
        QMetaObject::invokeMethod(
            this, [this, message = taken.error()] { FEditing.OnRefused(message); }, Qt::QueuedConnection);
    }
    return taken.has_value();
}

} // namespace vumo::tray
