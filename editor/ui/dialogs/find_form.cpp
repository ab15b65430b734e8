#include "editor/ui/dialogs/find_form.hpp"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "editor/ui/tree/tree_view.hpp"

namespace vumo::editor {
namespace {

/// The search has no use for these choices, so they are shown disabled.
QGroupBox* ChoiceGroup(const QString& title, const QStringList& captions, std::initializer_list<QWidget*> more = {}) {
    auto* group = new QGroupBox(title);
    auto* column = new QVBoxLayout(group);
    column->setAlignment(Qt::AlignTop);
    for (const QString& caption : captions) {
        column->addWidget(new QCheckBox(caption));
    }
    for (QWidget* widget : more) {
        column->addWidget(widget);
    }
    group->setEnabled(false);
    return group;
}

QListWidget* ColumnList(const TDNodeVirtualStringTree& tree) {
    auto* list = new QListWidget;
    for (int column = 0; column < std::ssize(tree.Columns()); ++column) {
        const QString& caption = tree.Columns()[column].Caption;
        auto* item = new QListWidgetItem(caption.isEmpty() ? "(No Title)" : caption, list);
        item->setCheckState(tree.isColumnHidden(column) ? Qt::Unchecked : Qt::Checked);
    }
    return list;
}

} // namespace

TFindReplaceForm::TFindReplaceForm(QWidget* owner, TDNodeVirtualStringTree& tree) : QDialog(owner) {
    setWindowTitle("Find and Replace");
    setAttribute(Qt::WA_DeleteOnClose);
    resize(459, 394);

    auto* findEdit = new QLineEdit;
    auto* replaceEdit = new QLineEdit;
    replaceEdit->setEnabled(false);

    auto* choices = new QHBoxLayout;
    choices->addWidget(ChoiceGroup("Options", {"Case sensitive", "Whole words only", "Regular expressions"}));
    choices->addWidget(
        ChoiceGroup("Where", {"Selected level only", "Search all"}, {new QLabel("Columns"), ColumnList(tree)}));

    auto* buttons = new QDialogButtonBox;
    buttons->addButton("Find", QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton("Close", QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, &tree,
            [&tree, findEdit] { tree.Search(findEdit->text(), false, true); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

    auto* form = new QFormLayout(this);
    form->addRow("Find", findEdit);
    form->addRow("Replace with", replaceEdit);
    form->addRow(choices);
    form->addRow(buttons);
}

} // namespace vumo::editor
