#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vumo::editor {

/// What a client may hold of the server. Each connection takes a descriptor of the editor, which its files, its bus
/// channels and its windows need too: a client that has not sent its whole request within `RequestTime` is closed, and
/// beyond `Connections` such clients at once the one that has waited longest.
struct TStatusLimits {
    std::chrono::milliseconds RequestTime = std::chrono::seconds(10);
    std::size_t Connections = 64;
};

/// Answers every HTTP GET, on all IPv4 interfaces, with the same JSON text.
///
/// The connections run on a thread of their own. The text is made on the thread that created the server, between two of
/// its events. Neither thread ever waits for the other's work, so the server can be destroyed with requests pending.
class TStatusServer {
public:
    /// Port 0 takes any free one. Throws when the port cannot be opened.
    TStatusServer(std::uint16_t port, std::function<std::string()> replyBody, TStatusLimits limits = {});
    ~TStatusServer();

    std::uint16_t Port() const;

private:
    class TListener;

    std::unique_ptr<TListener> FListener;
};

} // namespace vumo::editor
