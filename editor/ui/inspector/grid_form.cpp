#include "editor/ui/inspector/grid_form.hpp"

#include <QBoxLayout>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>

#include "editor/model/classes/node_class.hpp"
#include "editor/model/tree/node_factory.hpp"
#include "editor/model/views/property_grid.hpp"
#include "editor/ui/app/editor_host.hpp"
#include "editor/ui/app/guarded.hpp"

namespace vumo::editor {
namespace {

constexpr int WindowHeight = 508;
constexpr int DescriptionHeight = 54;

TDNode& CategoryNode(TDNode& root, const QString& category) {
    for (TCategoryNode* node : root.AllOfType<TCategoryNode>()) {
        if (node->GetName() == category) {
            return *node;
        }
    }
    auto& node = CreateNode<TCategoryNode>(root);
    node.SetName(category);
    return node;
}

} // namespace

TNodePtr TInspectorContext::GetNewSystemRoot() const {
    return NewNode<TDNode>();
}

void TInspectorContext::OnNewProject() {
    TDNode& root = *GetSystemRoot();
    for (const TrtProperty& property : EditComp.ClassType().Properties()) {
        // The grid has no way to mask a value.
        if (!IsPropertyVisible(EditComp, property) || IsPropertySecret(EditComp, property)) {
            continue;
        }
        const QString category = Options().ArrangePropertiesByCategory ? PropertyCategory(EditComp, property) : "";
        CreateNode<TPropertyNode>(category.isEmpty() ? root : CategoryNode(root, category), EditComp, property);
    }
}

TInspectorVirtualStringTree::TInspectorVirtualStringTree(TInspectorContext& context)
    : TDNodeVirtualStringTree(context, "InspectorVirtualStringTree1",
                              {{"Property", 300, 150}, {"Value", 200, 100}, {"Description", 100, 100}}) {
    setDragDropMode(NoDragDrop);
}

bool TInspectorVirtualStringTree::EditAllowed(const TDNode& component, int column) const {
    return column == gcValue && AllowChangeChecks(component);
}

bool TInspectorVirtualStringTree::AllowChangeChecks(const TDNode& component) const {
    const auto* row = ObjectAs<TPropertyNode>(&component);
    return row && row->Instance && IsPropertyWritable(*row->Instance, row->RttiProperty);
}

void TInspectorVirtualStringTree::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    TDNodeVirtualStringTree::currentChanged(current, previous);
    const TTreeRow& row = RowAt(current);
    if (&row != &RowAt(previous) && row.Level() > 0 && row.Component()) {
        PostEditColumn(*row.Component(), gcValue);
    }
}

TInspector2Form::TInspector2Form(QWidget* owner, TDNode& component)
    : QDialog(owner), Context(*this, component), VT(Context), FBackup(component) {
    setWindowTitle("Properties - " + component.GetName());
    resize(ProgramOptions().PropertyWindowWidth, WindowHeight);

    auto* description = new QPlainTextEdit(component.GetHint() + " - " + component.Help);
    description->setReadOnly(true);
    description->setMinimumHeight(DescriptionHeight);
    FDescriptionBox = description;

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(&VT);
    splitter->addWidget(description);
    splitter->setStretchFactor(0, 1);
    splitter->setSizes({WindowHeight, DescriptionHeight});
    auto* column = new QVBoxLayout(this);
    column->addWidget(splitter, 1);
    column->addLayout(CreatePanel());

    Context.NewProject();
    SetShowDescriptions(ProgramOptions().ShowPropertyDescriptions);
}

QLayout* TInspector2Form::CreatePanel() {
    auto* panel = new QHBoxLayout;
    const auto addCheckBox = [&](const QString& caption, bool& option) {
        auto* box = new QCheckBox(caption);
        box->setChecked(option);
        connect(box, &QCheckBox::toggled, this, [&option](bool checked) { option = checked; });
        panel->addWidget(box);
        return box;
    };
    const auto addButton = [&](const QString& caption, DialogCode result) {
        auto* button = new QPushButton(caption);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        panel->addWidget(button);
    };
    addCheckBox("Arrange by categories", ProgramOptions().ArrangePropertiesByCategory);
    connect(addCheckBox("Show Descriptions", ProgramOptions().ShowPropertyDescriptions), &QCheckBox::toggled, this,
            &TInspector2Form::SetShowDescriptions);
    panel->addStretch();
    addButton("Close", Accepted);
    addButton("Cancel", Rejected);
    return panel;
}

void TInspector2Form::SetShowDescriptions(bool value) {
    VT.setColumnHidden(gcDescription, !value);
    FDescriptionBox->setVisible(value);
    VT.AutoFitColumns();
}

void TInspector2Form::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    ProgramOptions().PropertyWindowWidth = width();
}

void TInspector2Form::done(int result) {
    VT.EndEditNode();
    Guarded([&] { FBackup.Finish(result == Accepted); });
    QDialog::done(result);
}

} // namespace vumo::editor
