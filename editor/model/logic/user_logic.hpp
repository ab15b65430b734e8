#pragma once

#include "editor/model/logic/logic_tree.hpp"

// From the links and functions of the I/O points to the logic tree.
namespace vumo::editor {

class TVR2;

/// The logic of the unit's points that no I/O function block covers, with its caches. The root has no children when
/// there is none. The points that take part become Active.
TRun CompileUserLogic(TVR2& unit, QStringList& messages);

/// Gives the tree a read cache as its first child and a write cache as its last, each only when it has entries, and
/// numbers the parameters in the order of their first use. The unit's online poll is set to the parameters read.
void AddCaches(TRun& root, TVR2& unit);

/// Tells every item which bits the logic writes.
void FixupCommandMasks(const TRun& root, TCfgDataList& list);

} // namespace vumo::editor
