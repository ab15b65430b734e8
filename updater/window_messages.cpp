#include "updater/window_messages.hpp"

namespace vumo::updater {

void WindowMessages::send_window_message(WindowMessage message) {
    const std::scoped_lock lock(mutex_);
    queue_.push_back(std::move(message));
    wake_();
}

std::optional<WindowMessage> WindowMessages::receive_window_message() {
    const std::scoped_lock lock(mutex_);
    if (queue_.empty()) {
        return std::nullopt;
    }
    auto message = std::move(queue_.front());
    queue_.pop_front();
    return message;
}

void WindowMessages::on_send(std::function<void()> wake) {
    const std::scoped_lock lock(mutex_);
    wake_ = std::move(wake);
}

} // namespace vumo::updater
