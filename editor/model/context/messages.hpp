#pragma once

#include "editor/model/tree/node.hpp"

namespace vumo::editor {

/// Work on a node that must not run inside the call that asks for it. Post it with TDNode::PostMessage. It is dropped
/// when the node has left the document by the time its turn comes.
class TDMessage {
public:
    explicit TDMessage(IView* view = nullptr, QString debugText = {}) : View(view), DebugText(std::move(debugText)) {}
    virtual ~TDMessage() = default;

    virtual void Execute(TDNode& node) = 0;

    /// Null for all views. A message for one view waits until the node has a controller there.
    IView* View;
    QString DebugText;
    /// The message concerns the subtree too.
    bool Deep = false;
};

/// While more messages are waiting, the view's drawing is suspended around this one.
class TDViewMessage : public TDMessage {
public:
    using TDMessage::TDMessage;
};

/// Needs its view drawn up to date, as an in-place editor does.
class TDViewForceEndUpdateMessage : public TDViewMessage {
public:
    using TDViewMessage::TDViewMessage;
};

class TUpdateMessage : public TDViewMessage {
public:
    using TDViewMessage::TDViewMessage;
    void Execute(TDNode& node) override;

    QString DebugID;
    TUpdateModes UpdateMode = umAllViews;
};

class TDeleteMessage : public TDMessage {
public:
    void Execute(TDNode& node) override { node.Free(); }
};

} // namespace vumo::editor
