#include "fieldapp/app/vumo/controller/inbox.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <deque>
#include <mutex>

namespace vumo::field {

/// Holds one task for each event that is on its way to the inbox.
struct Inbox::Queue {
    std::mutex mutex;
    QObject* receiver = nullptr;
    std::deque<std::function<void()>> tasks;
};

Inbox::Inbox() : queue_(std::make_shared<Queue>()) {
    queue_->receiver = this;
}

Inbox::~Inbox() {
    const std::scoped_lock lock(queue_->mutex);
    queue_->receiver = nullptr;
    queue_->tasks.clear();
}

void Inbox::post(Queue& queue, std::function<void()> task) {
    const std::scoped_lock lock(queue.mutex);
    if (queue.receiver) {
        queue.tasks.push_back(std::move(task));
        QCoreApplication::postEvent(queue.receiver, new QEvent(QEvent::User));
    }
}

void Inbox::customEvent(QEvent*) {
    std::unique_lock lock(queue_->mutex);
    const auto task = std::move(queue_->tasks.front());
    queue_->tasks.pop_front();
    lock.unlock();
    task();
}

} // namespace vumo::field
