#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "fieldapp/app/vumo/messages/port.hpp"

namespace vumo::field {

/// Brings messages from any thread to the UI thread's event loop. Its ports may outlive it and then lead nowhere.
class Inbox : private QObject {
public:
    Inbox();
    ~Inbox() override;

    template <class Message>
    Port<Message> openPort(std::function<void(Message)> handler) {
        return [queue = queue_, handler = std::move(handler)](Message message) {
            post(*queue, std::bind_front(handler, std::move(message)));
        };
    }

    /// Runs the task on a later turn of the event loop.
    void post(std::function<void()> task) { post(*queue_, std::move(task)); }

private:
    struct Queue;

    static void post(Queue& queue, std::function<void()> task);
    void customEvent(QEvent* event) override;

    std::shared_ptr<Queue> queue_;
};

} // namespace vumo::field
