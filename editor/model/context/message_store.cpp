#include "editor/model/context/message_store.hpp"

#include <algorithm>
#include <limits>

#include "editor/model/context/context.hpp"
#include "editor/model/host.hpp"
#include "editor/model/views/node_views.hpp"
#include "editor/model/views/view.hpp"

namespace vumo::editor {

void TUpdateMessage::Execute(TDNode& node) {
    if (TDCtrl* controller = View ? node.GetController(View) : nullptr) {
        controller->OnUpdate(Deep, DebugID);
    } else {
        node.OnUpdate(Deep, DebugID);
    }
}

void TDMessageStore::PutMessage(TDNode& node, std::unique_ptr<TDMessage> message) {
    if (message->View && !node.GetController(message->View)) {
        node.Views().Entries[message->View].ViewInitMessageQueue.push_back(std::move(message));
        return;
    }
    const int messageID = NextPutMessageID++;
    Queue.push_back({messageID, &node, std::move(message)});
    Count(Queue.back(), +1);
    Host().PostStoreMessage(FContext.Index(), messageID);
}

void TDMessageStore::ExecuteMessage(int messageID) {
    std::vector<IView*> suspended;
    while (!Queue.empty() && Queue.front().MessageID <= messageID) {
        const TQueued queued = std::move(Queue.front());
        Queue.pop_front();
        Count(queued, -1);
        if (FContext.Verify(queued.Node.Get())) {
            Batch(*queued.Message, suspended);
            Run(*queued.Node, *queued.Message);
        }
    }
    for (IView* view : suspended) {
        view->EndUpdate();
    }
}

void TDMessageStore::ExecuteAll() {
    ExecuteMessage(std::numeric_limits<int>::max());
}

void TDMessageStore::Clear() {
    for (const TQueued& queued : std::exchange(Queue, {})) {
        Count(queued, -1);
    }
}

void TDMessageStore::RemoveView(const IView& view) {
    std::erase_if(Queue, [&](const TQueued& queued) { return queued.Message->View == &view; });
}

void TDMessageStore::Count(const TQueued& queued, int change) {
    if (queued.Node) {
        TMessageCounter& counter = queued.Node->Views().Entries[queued.Message->View].Counter;
        counter.Pending += change;
        counter.PendingDeep += queued.Message->Deep ? change : 0;
    }
}

void TDMessageStore::Batch(const TDMessage& message, std::vector<IView*>& suspended) const {
    if (!message.View || !dynamic_cast<const TDViewMessage*>(&message)) {
        return;
    }
    if (dynamic_cast<const TDViewForceEndUpdateMessage*>(&message)) {
        if (std::erase(suspended, message.View) > 0) {
            message.View->EndUpdate();
        }
    } else if (!Queue.empty() && std::ranges::count(suspended, message.View) == 0) {
        suspended.push_back(message.View);
        message.View->BeginUpdate();
    }
}

void TDMessageStore::Run(TDNode& node, TDMessage& message) {
    // A message that opens a dialog runs the event loop, and with it further messages.
    const TDNode* outer = std::exchange(FCurrentNode, &node);
    try {
        node.HandleMessage(message);
    } catch (const std::exception& error) {
        LogError(error);
    }
    FCurrentNode = outer;
}

} // namespace vumo::editor
