#include <QAction>
#include <algorithm>

#include "editor/model/context/modify_scope.hpp"
#include "editor/model/host.hpp"
#include "editor/model/nodes/reference.hpp"
#include "editor/model/support/errors.hpp"
#include "editor/model/tree/node_factory.hpp"
#include "editor/ui/tree/tree_context.hpp"
#include "editor/ui/tree/tree_view.hpp"

namespace vumo::editor {
namespace {

bool ConfirmDeletion(std::size_t count) {
    if (count == 1) {
        return true;
    }
    const QString question = count == 0
                                 ? QString("No component selected")
                                 : QString("Do you want to delete %1 components and all subcomponents").arg(count);
    return Host().Ask(question + u'?', "Control System Editor", TQuestionButtons::OkCancel);
}

/// The nodes and the references to them. Any of these may go with an earlier one.
std::vector<TWeak<TDNode>> WithReferences(const std::vector<TDNode*>& components) {
    std::vector<TWeak<TDNode>> doomed;
    for (TReference* reference : components.front()->GetRootComponent().AllOfType<TReference>()) {
        if (std::ranges::count(components, reference->GetTarget()) > 0) {
            doomed.emplace_back(reference);
        }
    }
    doomed.insert(doomed.end(), components.begin(), components.end());
    return doomed;
}

/// The row that takes the focus when these rows go.
TTreeRow* Successor(const std::vector<TTreeRow*>& rows) {
    TTreeRow* successor = nullptr;
    for (TTreeRow* row : rows) {
        if (!successor || successor == row) {
            successor = row->Sibling(+1) ? row->Sibling(+1) : row->Parent();
        }
    }
    return successor;
}

void PasteCopy(TDNode& destination, const TDNode& original) {
    TNodePtr created = NewNode(original.ClassType());
    CheckAssumption(created != nullptr);
    TDNode& copy = destination.InsertComponent(std::move(created));
    copy.CopyFrom(original, true, false);
    const QString name = copy.GetName();
    copy.SetName(copy.GetUniqueName(name.contains(" copy ") ? name : name + " - copy 1"));
}

} // namespace

void TDNodeVirtualStringTree::EnableActions(const TTreeActions& actions) const {
    const auto rows = SelectedRows();
    TLockKinds locks;
    for (const TTreeRow* row : rows) {
        locks = locks + row->Controller()->GetActiveLocks();
    }
    if (!rows.empty()) {
        actions.Delete.setEnabled(!locks.Contains(lkDelete));
        actions.Cut.setEnabled(!locks.Contains(lkPosition));
        actions.Copy.setEnabled(true);
        actions.DetailView.setChecked(rows.front()->Controller()->GetDetails());
    }
    actions.Paste.setEnabled(CanPaste(locks));
    const bool movable = rows.size() == 1 && !locks.Contains(lkPosition);
    actions.MoveUp.setEnabled(movable && CanMove(*rows.front(), -1));
    actions.MoveDown.setEnabled(movable && CanMove(*rows.front(), +1));
}

void TDNodeVirtualStringTree::EditCutAndCopy(bool cut) {
    CopyNodes.clear();
    for (const TDNode* component : GetSelectedComponents()) {
        CopyNodes += component->GetID();
    }
    Cut = cut;
    Refresh();
}

void TDNodeVirtualStringTree::AbortCut() {
    if (std::exchange(Cut, false)) {
        CopyNodes.clear();
        Refresh();
    }
}

bool TDNodeVirtualStringTree::IsCut(const TTreeRow& row) const {
    return Cut && row.Parent() && row.Component() &&
           (CopyNodes.contains(row.Component()->GetID()) || IsCut(*row.Parent()));
}

std::vector<TDNode*> TDNodeVirtualStringTree::CopiedComponents() const {
    std::vector<TDNode*> components;
    for (const QString& id : CopyNodes) {
        if (TDNode* component = FSystemRoot ? FSystemRoot->FindByID(id) : nullptr) {
            components.push_back(component);
        }
    }
    return components;
}

bool TDNodeVirtualStringTree::CanPaste(TLockKinds selectionLocks) const {
    const TDNode* target = GetSelectedComponent();
    const auto copied = CopiedComponents();
    if (!target || copied.empty()) {
        return false;
    }
    const TDNode* owner = target->GetOwner();
    const TDNode* parent = target->GetParentInView(this);
    bool into = !target->GetActiveLocks().Contains(lkPosition) && !selectionLocks.Contains(lkSubComponents);
    bool beside = parent && !(owner && owner->GetActiveLocks().Contains(lkPosition));
    for (const TDNode* component : copied) {
        const TDCtrl* controller = component->GetController(this);
        const TDNodeClass& type = component->ClassType();
        into = into && target->SubComponentSupported(controller, type);
        beside = beside && (&target->ClassType() == &type || parent->SubComponentSupported(controller, type));
    }
    return into || beside;
}

void TDNodeVirtualStringTree::Paste() {
    TDNode* target = GetSelectedComponent();
    const auto copied = CopiedComponents();
    if (!target || copied.empty()) {
        return;
    }
    const QString description = Cut ? "Cut & Paste to " : "Copy & Paste to ";
    const auto step = GetRoot()->BeginModify(true, description + target->GetName());
    for (TDNode* component : copied) {
        PasteInto(*target, *component);
    }
    AbortCut();
}

void TDNodeVirtualStringTree::PasteInto(TDNode& target, TDNode& component) {
    const auto supports = [&](const TDNode* node) {
        return node && node->SubComponentSupported(component.GetController(this), component.ClassType());
    };
    TDNode* destination = supports(&target) ? &target : target.GetOwner();
    if (!supports(destination)) {
        return;
    }
    if (!Cut) {
        PasteCopy(*destination, component);
    } else if (destination != &component && !destination->ChildOf(component)) {
        destination->InsertComponent(component);
    }
}

void TDNodeVirtualStringTree::Delete() {
    if (!ConfirmDeletion(SelectedRows().size()) || SelectedRows().empty()) {
        return;
    }
    const auto components = GetSelectedComponents();
    const TWeak<TTreeRow> successor = Successor(SelectedRows());
    const auto doomed = WithReferences(components);
    // The step has to cover the references too, wherever they are.
    TDNode* anchor = nullptr;
    for (const TWeak<TDNode>& node : doomed) {
        anchor = CommonOwner(anchor, node->GetOwner());
    }
    const bool single = components.size() == 1;
    const auto step =
        anchor->BeginModify(true, "Delete " + (single ? components.front()->GetName() : "multiple components"));
    if (single && components.front()->CustomDelete()) {
        return;
    }
    for (const TWeak<TDNode>& node : doomed) {
        if (node) {
            node->Free();
        }
    }
    Rebuild();
    if (successor && successor->Parent()) {
        SelectRow(*successor, true);
    }
}

bool TDNodeVirtualStringTree::CanMove(const TTreeRow& row, int direction) const {
    const TDNode& component = *row.Component();
    const int index = component.GetComponentIndex() + direction;
    const TTreeRow* neighbour = row.Sibling(direction);
    return component.GetOwner() && index >= 0 && index < component.GetOwner()->GetComponentCount() && neighbour &&
           !IsSelected(*neighbour);
}

void TDNodeVirtualStringTree::Move(int direction) {
    const auto rows = SelectedRows();
    if (rows.size() != 1 || !CanMove(*rows.front(), direction)) {
        return;
    }
    TDNode& component = *rows.front()->Component();
    const auto step = component.GetOwner()->BeginModify(true, "Move " + component.GetName());
    component.SetComponentIndex(component.GetComponentIndex() + direction);
    PostSelect(component, false);
}

void TDNodeVirtualStringTree::DetailView(bool details) {
    if (TDCtrl* controller = GetSelectedController()) {
        controller->SetDetails(details);
        Context.SetModified(true);
    }
}

} // namespace vumo::editor
