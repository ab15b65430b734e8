#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vumo::editor {

/// Answers every HTTP GET, on all IPv4 interfaces, with the same JSON text.
///
/// The connections run on a thread of their own. The text is made on the thread that created the server, between two of
/// its events. Neither thread ever waits for the other's work, so the server can be destroyed with requests pending.
class TStatusServer {
public:
    /// Port 0 takes any free one. Throws when the port cannot be opened.
    TStatusServer(std::uint16_t port, std::function<std::string()> replyBody);
    ~TStatusServer();

    std::uint16_t Port() const;

private:
    class TListener;

    std::unique_ptr<TListener> FListener;
};

} // namespace vumo::editor
