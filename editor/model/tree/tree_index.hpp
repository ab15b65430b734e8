#pragma once

#include <QHash>
#include <QMap>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace vumo::editor {

class TDNode;
class TDNodeClass;

/// Finds the nodes of one tree by ID, name and search key. The root owns it, so that a default instance or a file
/// loaded for a look at it cannot disturb a project. Delegates and temporary copies are not listed.
class TTreeIndex {
public:
    void AddSubtree(TDNode& top);
    void RemoveSubtree(TDNode& top);

    void AddID(TDNode& node);
    void RemoveID(TDNode& node);
    void AddName(TDNode& node);
    void RemoveName(TDNode& node);
    void AddKey(TDNode& node);
    void RemoveKey(TDNode& node);

    /// Of two nodes with one ID, the first keeps it here.
    TDNode* WithID(const QString& id) const { return FByID.value(id); }
    /// Ignores case. In the order in which the nodes took the name.
    QList<TDNode*> WithName(const QString& name) const { return FByName.value(name.toUpper()); }
    QList<TDNode*> WithKey(int key) const { return FByKey.value(key); }

    /// What `search` gives for a link by that name to a node of that class. Thousands of links can share a name, and
    /// as many nodes, so the answer is kept until a node comes, goes, moves or is renamed.
    TDNode* LinkTarget(const TDNodeClass& type, const QString& name, const std::function<TDNode*()>& search);
    void ForgetLinkTargets() { FLinkTargets.clear(); }

    /// The running number of each class's automatic names, by class name.
    QMap<QString, int> HighestRunningNumbers;

private:
    QHash<QString, TDNode*> FByID;
    QHash<QString, QList<TDNode*>> FByName;
    QHash<int, QList<TDNode*>> FByKey;
    QHash<std::pair<const TDNodeClass*, QString>, TDNode*> FLinkTargets;
};

} // namespace vumo::editor
