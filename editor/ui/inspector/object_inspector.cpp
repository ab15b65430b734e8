#include "editor/ui/inspector/object_inspector.hpp"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include "editor/model/classes/node_class.hpp"
#include "editor/model/host.hpp"
#include "editor/model/views/property_grid.hpp"
#include "editor/ui/dialogs/boxes.hpp"
#include "editor/ui/dialogs/user_manual.hpp"
#include "editor/ui/inspector/property_access.hpp"

namespace vumo::editor {
namespace {

constexpr int NameWidth = 250;
constexpr int RowHeight = 24;
/// A row's position in its class's sorted properties.
constexpr int PropertyRole = Qt::UserRole;

/// Objects are left out, except for lists of texts, which fit on a line.
bool IsListed(const TrtProperty& property) {
    return property.Kind != tkDelegate && property.Kind != tkLink && property.Kind != tkObject;
}

QString ChoiceText(const TrtProperty& property, int ordinal) {
    return property.IsBoolean() ? property.Enum->Identifiers[ordinal] : property.TranslateEnumToXml(ordinal);
}

QString ValueText(const TDNode& node, const TrtProperty& property) {
    if (property.Kind == tkStrings) {
        return std::get<QStringList>(property.Get(node)).join("; ");
    }
    if (property.Kind == tkEnumeration) {
        return ChoiceText(property, std::get<int>(property.Get(node)));
    }
    return PropertyToDisplayText(node, property);
}

QStringList SplitList(const QString& text) {
    QStringList entries = text.split(u';');
    for (QString& entry : entries) {
        entry = entry.trimmed();
    }
    entries.removeAll(QString());
    return entries;
}

} // namespace

/// A choice list for an enumeration and an edit box for anything else. Both work on the node, not on the row.
class TObjectInspector::TValueDelegate : public QStyledItemDelegate {
public:
    explicit TValueDelegate(TObjectInspector& inspector) : QStyledItemDelegate(&inspector), FInspector(inspector) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), RowHeight};
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        if (index.column() != icValue) {
            return nullptr;
        }
        const TrtProperty& property = *FInspector.PropertyAt(index);
        return property.Kind == tkEnumeration ? CreateChoiceList(parent, property) : CreateEditBox(parent, property);
    }

    void setEditorData(QWidget*, const QModelIndex&) const override {}

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QLineEdit*>(editor); box && box->isModified()) {
            box->setModified(false);
            FInspector.SetValue(*FInspector.PropertyAt(index), box->text());
        }
    }

private:
    QWidget* CreateChoiceList(QWidget* parent, const TrtProperty& property) const {
        auto* list = new QComboBox(parent);
        for (int ordinal = 0; ordinal < property.Enum->Identifiers.size(); ++ordinal) {
            list->addItem(ChoiceText(property, ordinal));
        }
        list->setCurrentText(ValueText(FInspector.EditComp, property));
        connect(list, &QComboBox::currentTextChanged, this,
                [this, &property](const QString& text) { FInspector.SetValue(property, text); });
        return list;
    }

    QWidget* CreateEditBox(QWidget* parent, const TrtProperty& property) const {
        auto* box = new QLineEdit(ValueText(FInspector.EditComp, property), parent);
        box->setEchoMode(IsPropertySecret(FInspector.EditComp, property) ? QLineEdit::Password : QLineEdit::Normal);
        connect(box, &QLineEdit::textEdited, this, FInspector.OnPropertyChanged);
        return box;
    }

    TObjectInspector& FInspector;
};

TObjectInspector::TObjectInspector(TDNode& node) : EditComp(node) {
    setHeaderLabels({"Property", "Value"});
    setColumnWidth(icName, NameWidth);
    setItemDelegate(new TValueDelegate(*this));
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    setAlternatingRowColors(true);
    setToolTip(PlainToolTip(node.GetHint()));
    connect(this, &QTreeWidget::clicked, this,
            [this](const QModelIndex& index) { edit(index.siblingAtColumn(icValue), AllEditTriggers, nullptr); });
    for (const TrtProperty& property : node.ClassType().Properties()) {
        if (IsListed(property)) {
            FOriginalTexts.insert(&property, ValueText(node, property));
        }
    }
}

void TObjectInspector::Arrange(bool byCategory) {
    EndEdit();
    clear();
    setRootIsDecorated(byCategory);
    const auto& properties = EditComp.ClassType().SortedProperties();
    QMap<QString, QList<QTreeWidgetItem*>> rowsByCategory;
    for (int position = 0; position < std::ssize(properties); ++position) {
        const TrtProperty& property = *properties[position];
        if (IsListed(property)) {
            auto* row = new QTreeWidgetItem({EditComp.VisualPropertyName(property.Name)});
            row->setData(icName, PropertyRole, position);
            rowsByCategory[byCategory ? PropertyCategory(EditComp, property) : QString()] += row;
        }
    }
    for (const auto& [category, rows] : rowsByCategory.asKeyValueRange()) {
        CategoryRow(category)->addChildren(rows);
    }
    Rescan();
}

QTreeWidgetItem* TObjectInspector::CategoryRow(const QString& category) {
    if (category.isEmpty()) {
        return invisibleRootItem();
    }
    auto* row = new QTreeWidgetItem(this, {category});
    row->setExpanded(true);
    QFont bold = font();
    bold.setBold(true);
    row->setFont(icName, bold);
    row->setForeground(icName, palette().highlight());
    return row;
}

const TrtProperty* TObjectInspector::PropertyAt(const QModelIndex& index) const {
    const QVariant position = index.siblingAtColumn(icName).data(PropertyRole);
    return position.isValid() ? EditComp.ClassType().SortedProperties()[position.toInt()] : nullptr;
}

void TObjectInspector::Rescan() {
    // A category comes before its rows, and is shown again by the first of them that is visible.
    for (QTreeWidgetItemIterator row(this); *row; ++row) {
        const TrtProperty* property = PropertyAt(indexFromItem(*row));
        const bool visible = property && IsPropertyVisible(EditComp, *property);
        (*row)->setHidden(!visible);
        if (visible) {
            ShowValue(**row, *property);
        }
        if (visible && (*row)->parent()) {
            (*row)->parent()->setHidden(false);
        }
    }
}

void TObjectInspector::ShowValue(QTreeWidgetItem& row, const TrtProperty& property) const {
    const QString text = ValueText(EditComp, property);
    row.setText(icValue, IsPropertySecret(EditComp, property) ? MaskedText(text) : text);
    QFont valueFont = font();
    valueFont.setBold(text != FOriginalTexts.value(&property));
    row.setFont(icValue, valueFont);

    const bool writable = IsPropertyWritable(EditComp, property);
    const QBrush grey = palette().brush(QPalette::Disabled, QPalette::Text);
    row.setFlags(row.flags().setFlag(Qt::ItemIsEditable, writable));
    row.setForeground(icName, writable ? palette().text() : grey);
    row.setForeground(icValue, writable ? QBrush(Qt::darkBlue) : grey);
}

void TObjectInspector::SetValue(const TrtProperty& property, const QString& text) {
    try {
        if (property.Kind == tkStrings) {
            property.Set(EditComp, SplitList(text));
        } else {
            PropertyFromDisplayText(EditComp, property, text);
        }
        EditComp.OnInspectorPropertyChanged(property.Name);
        OnPropertyChanged();
    } catch (const std::exception& error) {
        ShowBox(error.what(), "Input error", QMessageBox::Critical);
    }
    Rescan();
}

void TObjectInspector::EndEdit() {
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TObjectInspector::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTreeWidget::currentChanged(current, previous);
    // Whichever cell of a row is chosen, typing goes to its value.
    if (current.column() == icName && PropertyAt(current)) {
        selectionModel()->setCurrentIndex(current.siblingAtColumn(icValue), QItemSelectionModel::NoUpdate);
    }
}

void TObjectInspector::keyReleaseEvent(QKeyEvent* event) {
    const TrtProperty* property = PropertyAt(currentIndex());
    if (event->key() != Qt::Key_F1 || event->modifiers() != Qt::NoModifier || !property) {
        QTreeWidget::keyReleaseEvent(event);
        return;
    }
    ShowBox(QString("F1: %1 (%2.%3)").arg(property->Name, EditComp.ClassName(), property->TypeName));
    OpenUserManual();
}

} // namespace vumo::editor
