#include "editor/model/tree/tree_index.hpp"

#include "editor/model/tree/node.hpp"

namespace vumo::editor {
namespace {

template <class Key>
void RemoveFrom(QHash<Key, QList<TDNode*>>& lists, const Key& key, TDNode& node) {
    const auto list = lists.find(key);
    if (list != lists.end() && list->removeOne(&node) && list->isEmpty()) {
        lists.erase(list);
    }
}

} // namespace

void TTreeIndex::AddSubtree(TDNode& top) {
    if (top.FTemporaryCopy) {
        return;
    }
    AddID(top);
    AddName(top);
    AddKey(top);
    for (const TNodePtr& child : top.FComponents) {
        AddSubtree(*child);
    }
}

void TTreeIndex::RemoveSubtree(TDNode& top) {
    RemoveID(top);
    RemoveName(top);
    RemoveKey(top);
    for (const TNodePtr& child : top.FComponents) {
        RemoveSubtree(*child);
    }
}

void TTreeIndex::AddID(TDNode& node) {
    if (TDNode*& holder = FByID[node.FID]; !holder) {
        holder = &node;
    }
}

void TTreeIndex::RemoveID(TDNode& node) {
    if (const auto entry = FByID.constFind(node.FID); entry != FByID.cend() && *entry == &node) {
        FByID.erase(entry);
    }
}

void TTreeIndex::AddName(TDNode& node) {
    ForgetLinkTargets();
    if (!node.FName.isEmpty()) {
        FByName[node.FName.toUpper()].append(&node);
    }
}

void TTreeIndex::RemoveName(TDNode& node) {
    ForgetLinkTargets();
    if (!node.FName.isEmpty()) {
        RemoveFrom(FByName, node.FName.toUpper(), node);
    }
}

void TTreeIndex::AddKey(TDNode& node) {
    if (node.FSearchKey) {
        FByKey[*node.FSearchKey].append(&node);
    }
}

void TTreeIndex::RemoveKey(TDNode& node) {
    if (node.FSearchKey) {
        RemoveFrom(FByKey, *node.FSearchKey, node);
    }
}

TDNode* TTreeIndex::LinkTarget(const TDNodeClass& type, const QString& name, const std::function<TDNode*()>& search) {
    const std::pair key(&type, name);
    auto entry = FLinkTargets.find(key);
    if (entry == FLinkTargets.end()) {
        entry = FLinkTargets.insert(key, search());
    }
    return *entry;
}

} // namespace vumo::editor
