#pragma once

#include <deque>

#include "editor/model/context/messages.hpp"

namespace vumo::editor {

/// The queue of a context's deferred work.
class TDMessageStore {
public:
    explicit TDMessageStore(TDNodeContext& context) : FContext(context) {}

    /// Queues the message and asks the host to come back for it.
    void PutMessage(TDNode& node, std::unique_ptr<TDMessage> message);
    /// Runs the queue up to and including that message. An error in one message is logged.
    void ExecuteMessage(int messageID);
    /// Runs the queue until it is empty.
    void ExecuteAll();
    void Clear();
    /// Drops the messages for a view that is going away.
    void RemoveView(const IView& view);

    /// The node whose message is running.
    const TDNode* CurrentNode() const { return FCurrentNode; }

private:
    struct TQueued {
        int MessageID;
        TWeak<TDNode> Node;
        std::unique_ptr<TDMessage> Message;
    };

    static void Count(const TQueued& queued, int change);
    void Batch(const TDMessage& message, std::vector<IView*>& suspended) const;
    void Run(TDNode& node, TDMessage& message);

    TDNodeContext& FContext;
    std::deque<TQueued> Queue;
    int NextPutMessageID = 0;
    const TDNode* FCurrentNode = nullptr;
};

} // namespace vumo::editor
