#include <algorithm>

#include "editor/model/classes/node_class.hpp"
#include "editor/model/support/text/text.hpp"
#include "editor/model/tree/node.hpp"
#include "editor/model/tree/tree_index.hpp"

namespace vumo::editor {
namespace {

/// Whether the node, or one of its owners, has a sibling of its class and name.
bool HasAmbiguity(const TDNode& node) {
    const TDNode* owner = node.GetOwner();
    if (!owner) {
        return false;
    }
    const auto isTwin = [&](const TNodePtr& sibling) {
        return sibling.get() != &node && sibling->GetName() == node.GetName() &&
               sibling->InheritsFrom(node.ClassType());
    };
    return std::ranges::any_of(owner->Components(), isTwin) || HasAmbiguity(*owner);
}

bool HasOtherUnnamedNode(const TDNode& top, const TDNode& except) {
    return (&top != &except && top.GetName().isEmpty()) ||
           std::ranges::any_of(top.Components(),
                               [&](const TNodePtr& child) { return HasOtherUnnamedNode(*child, except); });
}

} // namespace

void TDNode::SetName(const QString& value) {
    if (value == FName) {
        return;
    }
    if (TTreeIndex* index = ListingIndex()) {
        index->RemoveName(*this);
        FName = value;
        index->AddName(*this);
    } else {
        FName = value;
    }
    Modification();
    Invalidate(false, QStringLiteral("Property Name changed"));
}

void TDNode::SetID(const QString& value) {
    if (TTreeIndex* index = ListingIndex()) {
        index->RemoveID(*this);
        FID = value;
        index->AddID(*this);
    } else {
        FID = value;
    }
}

QString TDNode::GetStoredIdentity() const {
    return ClassType().StoreID() || GetName().isEmpty() ? FID : GetName();
}

QString TDNode::GetDefaultName() const {
    return ReadableName(StripClassPrefix(ClassName()));
}

QString TDNode::GetDisplayName() const {
    return GetName().isEmpty() ? GetDefaultName() : GetName();
}

QString TDNode::GetBaseName() const {
    if (!BaseName.isEmpty()) {
        return BaseName;
    }
    return GetName().isEmpty() ? TDNode::GetDefaultName() : GetName();
}

QString TDNode::GetAutoName() {
    return GetUniqueName(GetBaseName());
}

void TDNode::MakeNameUnique() {
    SetName(GetUniqueName(GetName()));
}

QString TDNode::GetUniqueName(const QString& base, const TClassList& classes) {
    int& number = TreeIndex().HighestRunningNumbers[ClassName()];
    number = std::max(number, 1);
    const auto candidate = [&] { return base + u' ' + QString::number(number); };
    while (!CheckUniqueName(candidate(), classes, this)) {
        ++number;
    }
    return candidate();
}

QString TDNode::GetUniqueName(const QString& base) {
    return GetUniqueName(base, {&ClassType()});
}

bool TDNode::CheckUniqueName(const QString& name, const TClassList& classes, const TDNode* ignore) const {
    const QList<TDNode*> namesakes = TreeIndex().WithName(name);
    return std::ranges::all_of(classes, [&](const TDNodeClass* type) {
        const auto first = std::ranges::find(namesakes, type, [](const TDNode* node) { return &node->ClassType(); });
        return first == namesakes.end() || *first == ignore;
    });
}

bool TDNode::CheckUniqueName(const QString& name, const TDNode* ignore) const {
    return CheckUniqueName(name, {&ClassType()}, ignore);
}

void TDNode::CheckNewName(const QString& name) const {
    for (const TDNode* owner = FOwner; owner; owner = owner->FOwner) {
        owner->CheckChildName(*this, name);
    }
}

QString TDNode::GetFullPath() const {
    QString path = GetName();
    for (const TDNode* owner = FOwner; owner; owner = owner->FOwner) {
        if (!owner->GetName().isEmpty()) {
            path.prepend(owner->GetName() + u'.');
        }
    }
    return path;
}

QString TDNode::GetShortestPath(int numFields) const {
    const auto isNamesake = [this](const TDNode* node) { return node != this && node->FName == FName; };
    const bool nameIsShared = FName.isEmpty() ? HasOtherUnnamedNode(GetRootComponent(), *this)
                                              : std::ranges::any_of(TreeIndex().WithName(FName), isNamesake);
    QString path = GetDisplayName();
    if (!nameIsShared && numFields <= 1) {
        return path;
    }
    int fields = 1;
    for (const TDNode* owner = FOwner; owner; owner = owner->FOwner) {
        path.prepend(owner->GetDisplayName() + u'.');
        if (++fields >= numFields && owner->FOwner && !HasAmbiguity(*owner->FOwner)) {
            break;
        }
    }
    return path;
}

} // namespace vumo::editor
