#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fieldapp/bus_client/types/connection_config.hpp"
#include "server/settings.hpp"
#include "tests/support/temp_folder.hpp"

namespace vumo::field {

/// The workbench's real bus server and real command server, in this process. Only its windows are make-believe, so
/// it needs no display and runs under the sanitizers.
class HeadlessWorkbench {
public:
    /// With a serial time-out that no busy machine misses. A silent address costs that long, so search over TCP.
    static server::ServerSettings patientSettings();

    explicit HeadlessWorkbench(server::ServerSettings settings = patientSettings());
    ~HeadlessWorkbench();

    /// To be started in place of the workbench: it prints this one's start line.
    std::filesystem::path program() const;
    ServerInfo server() const;

    /// The configurations, as JSON, of the open windows in the order of their labels.
    std::vector<std::string> windows() const;
    /// As the user would. The index is that of `windows`.
    void closeWindow(std::size_t index);
    /// Whether the process would have ended by now: its command server has stopped and no window is open.
    bool hasQuit() const;

    /// Everything ends at once. The next start of `program` finds a new workbench, or none.
    void crash(bool canRestart = true);

private:
    class Instance;

    void start();

    server::ServerSettings settings_;
    test::TempFolder folder_;
    std::unique_ptr<Instance> instance_;
};

} // namespace vumo::field
