#pragma once

#include <map>
#include <memory>
#include <vector>

#include "editor/model/context/messages.hpp"
#include "editor/model/views/controller.hpp"

namespace vumo::editor {

/// The messages of one node and view that are queued and not yet run.
struct TMessageCounter {
    int Pending = 0;
    int PendingDeep = 0;
};

/// What a node keeps for each view. The null view stands for "all views".
class TNodeViews {
public:
    struct TEntry {
        std::unique_ptr<TDCtrl> Controller;
        /// Posted while the view had no controller for the node.
        std::vector<std::unique_ptr<TDMessage>> ViewInitMessageQueue;
        TMessageCounter Counter;
    };

    TMessageCounter CounterOf(const IView* view) const {
        const auto entry = Entries.find(view);
        return entry == Entries.end() ? TMessageCounter{} : entry->second.Counter;
    }

    std::map<const IView*, TEntry> Entries;
};

} // namespace vumo::editor
