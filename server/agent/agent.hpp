#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "bus/io/clock.hpp"
#include "server/agent/model.hpp"
#include "server/agent/scheduler.hpp"
#include "server/agent/tasks.hpp"
#include "server/handler/vumo_handle.hpp"

namespace vumo::server {

/// Scans one bus and keeps fresh the data points that its clients ask for. It works from its first client's arrival
/// to its last client's leaving, and then frees the connection. Belongs to the server's thread.
class Agent : public std::enable_shared_from_this<Agent> {
public:
    /// Tells a client that there is a new state or that the agent has ended. It must not call back into the agent.
    using Listener = std::function<void()>;

    /// The bus sets the pace; `pause` stands in for it after a turn that failed without reaching the bus. Over a serial
    /// line the agent also asks the line itself, since a shorted bus is only silence there.
    Agent(bus::Executor executor, VumoHandle handle, bus::Duration pause, bool over_serial = false,
          bus::Clock clock = std::chrono::steady_clock::now);

    /// The listener is kept until the client leaves.
    ClientId connect(Listener listener);
    /// A client that has already left is passed over.
    void set_active_data_points(ClientId id, DataPoints kinds);
    void client_left(ClientId id);

    bool has_ended() const { return ended_; }

    /// The newest state as JSON. It is written when somebody asks, and once for all clients, so the agent never
    /// waits for a client and a slow client simply misses states.
    std::shared_ptr<const std::string> state();

private:
    Async<> run_agent();
    Async<> hear_line(TaskResult& result);
    Async<bool> is_heard_now(bus::VumoAddr address);
    void take_result(const ModuleProbe& probe);
    void take_result(const DataPointUpdate& update);
    void take_result(const StreamExhausted& exhausted);
    void publish_state();
    void end();

    bus::Executor executor_;
    VumoHandle handle_;
    bus::Duration pause_;
    bool over_serial_;
    bus::Clock clock_;
    /// Over a serial line: whether anything has answered on it, when it was last asked, and whether it then answered
    /// nothing, with nothing heard on it since.
    bool line_heard_ = false;
    std::optional<bus::Instant> line_asked_at_;
    bool line_silent_ = false;
    AgentModel model_;
    AgentScheduler scheduler_;
    /// The stream whose turn it is.
    WorkStream job_ = WorkStream::Scan;
    std::map<ClientId, Listener> listeners_;
    std::shared_ptr<const std::string> state_;
    ClientId next_client_id_ = 0;
    bool ended_ = false;
};

} // namespace vumo::server
