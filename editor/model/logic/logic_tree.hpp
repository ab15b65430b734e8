#pragma once

#include <QStringList>
#include <list>

#include "editor/model/control/parameter_cache.hpp"

namespace vumo::editor {

class TCfgDataList;
class TIO;

/// The values are the type codes of the image.
enum class TRunKind {
    Root = 1,
    Or = 2,
    And = 3,
    Set = 4,
    Get = 5,
    VumoOutputBitOr = 6,
    VumoOutputBitAnd = 7,
    VumoOutputWordOr = 8,
    VumoOutputWordAnd = 9,
    VumoInputBit = 10,
    VumoOutputBit = 11,
    VumoInputWord = 13,
    VumoOutputWord = 14,
    ReadCache = 20,
    VumoParReadCache = 21,
    WriteCache = 30,
    VumoParWriteCache = 31,
};

/// What the nodes of several kinds have in common, which also decides the words of their items.
enum class TRunFamily { Group, Operation, InputBit, OutputBit, InputWord, OutputWord, CacheEntry };

/// A node of the user logic as the central unit runs it: an access to a module's parameter, an operation on the
/// node's children, or an entry of a cache. The tree lives for one compilation, and each node becomes one item.
struct TRun {
    TRunKind Kind = TRunKind::Root;
    /// The point that the node was made for; null for the root and the caches.
    const TIO* IO = nullptr;
    std::list<TRun> Children;

    // Accesses and cache entries

    TParameterKey Address;
    /// Ties an access to the cache entry of its parameter; 0 for an access that has none.
    int CacheIndex = 0;

    // Accesses

    int BitNumber = 0;
    int BitMask = 0;
    int FailState = 0;
    bool UseFailState = false;
    bool Inverted = false;

    // Cache entries

    /// The parameter is the status or the commands of a damper module.
    bool CallDAP = false;
    /// The local bit that says that the module does not answer.
    int ErrorParameter = 0;
    int ErrorMask = 0;

    /// Appends a child. An access takes its place on the bus and its settings from the point, and throws EModelError
    /// when the image cannot hold that place.
    TRun& Add(TRunKind kind, const TIO* io = nullptr);

    TRunFamily Family() const;
    bool IsBitAccess() const { return Family() == TRunFamily::InputBit || Family() == TRunFamily::OutputBit; }
    bool IsWordAccess() const { return Family() == TRunFamily::InputWord || Family() == TRunFamily::OutputWord; }
    QString GetListName() const;

    /// Appends the items of the tree that this node is the root of.
    void WriteCfg(TCfgDataList& list) const;
    /// Appends that tree as indented text. `offset` is the place of the root's item in the image.
    void List(QStringList& lines, int offset) const;
};

/// Visits the nodes of one family, in the order of the image.
void ForAllOfFamily(auto& node, TRunFamily family, const auto& visit) {
    if (node.Family() == family) {
        visit(node);
    }
    for (auto& child : node.Children) {
        ForAllOfFamily(child, family, visit);
    }
}

} // namespace vumo::editor
