#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "fieldapp/bus_client/io/async.hpp"
#include "fieldapp/bus_client/types/connection_config.hpp"

namespace vumo::field::link {

struct Workbench {
    std::filesystem::path program;
    /// For it to print its start line.
    std::chrono::milliseconds startLimit;
};

/// The line to the workbench's command server. The workbench is started detached and never waited for: it ends by
/// itself once this connection and its last window have closed. One command is sent at a time.
class VumoStudioConnection {
public:
    /// Called for the first workbench, and for every later one that took its place.
    using OnNewServer = std::function<void(const ServerInfo&)>;

    VumoStudioConnection(Workbench workbench, OnNewServer onNewServer);
    ~VumoStudioConnection();

    /// Starts the workbench, or has a running one start its command server. Throws when that fails.
    Async<> connect();

    /// Gives the reply. When the workbench has gone it is started again, once; any further failure is thrown.
    Async<std::string> sendCommand(std::string line);

    /// For the commands that close something and have no reply. A workbench that has gone needs no closing.
    Async<> sendWithoutReply(std::string line);

    /// None until the first workbench has started.
    const std::optional<ServerInfo>& server() const { return server_; }

private:
    struct Stream;

    Async<> writeLine(std::string line);
    Async<std::string> exchange(const std::string& line);

    Workbench workbench_;
    OnNewServer onNewServer_;
    std::optional<ServerInfo> server_;
    std::unique_ptr<Stream> stream_;
};

} // namespace vumo::field::link
