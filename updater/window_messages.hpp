#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace vumo::updater {

struct WindowMessage {
    enum class Kind { Close, Downloading, Installing, Error };

    Kind kind = Kind::Close;
    /// Only an error has one.
    std::string text;

    bool operator==(const WindowMessage&) const = default;
};

/// The one-way queue from the update run to its window, which is all that the two threads share.
class WindowMessages {
public:
    /// Never waits for the window, which need not even exist.
    void send_window_message(WindowMessage message);

    [[nodiscard]] std::optional<WindowMessage> receive_window_message();

    /// `wake` is called, on the sender's thread, for each message that is sent from now on.
    void on_send(std::function<void()> wake);

private:
    std::mutex mutex_;
    std::deque<WindowMessage> queue_;
    std::function<void()> wake_ = [] {};
};

} // namespace vumo::updater
