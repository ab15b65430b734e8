#include <algorithm>

#include "editor/model/tree/node.hpp"
#include "editor/model/tree/tree_index.hpp"

namespace vumo::editor {
namespace {

std::vector<TDNode*> InSubtree(const QList<TDNode*>& nodes, const TDNode& top) {
    std::vector<TDNode*> inside;
    std::ranges::copy_if(nodes, std::back_inserter(inside), [&](const TDNode* node) { return top.VerifyChild(node); });
    return inside;
}

std::vector<TDNode*> ChildrenOfType(const TDNode& owner, const TDNodeClass& type, bool recursive) {
    std::vector<TDNode*> found;
    if (recursive) {
        owner.ForAllOfType(type, [&](TDNode& node) { found.push_back(&node); }, eExcludeSelf);
        return found;
    }
    for (const TNodePtr& child : owner.Components()) {
        if (child->InheritsFrom(type)) {
            found.push_back(child.get());
        }
    }
    return found;
}

} // namespace

TDNode* TDNode::FindByID(const QString& id) const {
    if (id.isEmpty()) {
        return nullptr;
    }
    if (id == FID) {
        return &Self();
    }
    TDNode* node = TreeIndex().WithID(id);
    return node && node->ChildOf(*this) ? node : nullptr;
}

std::vector<TDNode*> TDNode::FindAllByName(const QString& name) const {
    std::vector<TDNode*> exact;
    std::vector<TDNode*> others;
    for (TDNode* node : InSubtree(TreeIndex().WithName(name), *this)) {
        (node->FName == name ? exact : others).push_back(node);
    }
    exact.insert(exact.end(), others.begin(), others.end());
    return exact;
}

TDNode* TDNode::FindChildComponentByName(const QString& name, TIncludeSelfEnum includeSelf) const {
    for (TDNode* node : FindAllByName(name)) {
        if (node != this || includeSelf == eIncludeSelf) {
            return node;
        }
    }
    return nullptr;
}

void TDNode::SetSearchKey(int key) {
    if (TTreeIndex* index = ListingIndex()) {
        index->RemoveKey(*this);
        FSearchKey = key;
        index->AddKey(*this);
    } else {
        FSearchKey = key;
    }
}

std::vector<TDNode*> TDNode::FindAllByKey(int key) const {
    return InSubtree(TreeIndex().WithKey(key), *this);
}

TDNode* TDNode::FindChildComponentByType(const TDNodeClass& type, TIncludeSelfEnum includeSelf) const {
    if (FTemporaryCopy) {
        return nullptr;
    }
    if (includeSelf == eIncludeSelf && InheritsFrom(type)) {
        return &Self();
    }
    for (const TNodePtr& child : FComponents) {
        if (TDNode* found = child->FindChildComponentByType(type, eIncludeSelf)) {
            return found;
        }
    }
    return nullptr;
}

TDNode* TDNode::FindOwnerComponentByType(const TDNodeClass& type) const {
    TDNode* owner = FOwner;
    while (owner && !owner->InheritsFrom(type)) {
        owner = owner->FOwner;
    }
    return owner;
}

void TDNode::ForAllOfType(const TDNodeClass& type, const std::function<void(TDNode&)>& visit,
                          TIncludeSelfEnum includeSelf) const {
    if (FTemporaryCopy) {
        return;
    }
    if (includeSelf == eIncludeSelf && InheritsFrom(type)) {
        visit(Self());
    }
    // By position, since a visitor may append children.
    for (std::size_t i = 0; i < FComponents.size(); ++i) {
        FComponents[i]->ForAllOfType(type, visit, eIncludeSelf);
    }
}

int TDNode::ChildTypeCount(const TDNodeClass& type, bool recursive) const {
    return static_cast<int>(ChildrenOfType(*this, type, recursive).size());
}

TDNode* TDNode::ChildByTypeIndex(const TDNodeClass& type, int index, bool recursive) const {
    const auto children = ChildrenOfType(*this, type, recursive);
    return index >= 0 && index < std::ssize(children) ? children[index] : nullptr;
}

int TDNode::ChildTypeIndex(const TDNode& child) const {
    const auto children = ChildrenOfType(*this, child.ClassType(), false);
    const auto found = std::ranges::find(children, &child);
    return found == children.end() ? -1 : static_cast<int>(found - children.begin());
}

bool TDNode::VerifyChild(const TDNode* node) const {
    while (node && node != this && !node->FTemporaryCopy && !node->FIsDelegate) {
        node = node->FOwner;
    }
    return node == this;
}

} // namespace vumo::editor
