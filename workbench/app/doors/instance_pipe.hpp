#pragma once

#include <filesystem>

#include <boost/asio/local/stream_protocol.hpp>

#include "bus/io/waiting_room.hpp"
#include "workbench/app/doors/command_host.hpp"

namespace vumo::studio {

/// Where second starts reach the running instance.
class InstancePipe {
public:
    /// Listens at `pipe` at once, in place of whatever an earlier instance left there, and throws if it cannot.
    InstancePipe(const bus::Executor& executor, const std::filesystem::path& pipe, ConnectionLimits waiting);

    /// Second starts wait until this task is started, which then answers them for as long as the pipe lives. When it
    /// goes, those still waiting to be accepted are hung up on, and so learn that this instance has gone; one accepted
    /// but not yet read is hung up on when the executor's context, which holds its connection, goes.
    Async<> serve(CommandHost& host);

private:
    boost::asio::local::stream_protocol::acceptor acceptor_;
    /// Connections until their request is in.
    bus::WaitingRoom waiting_;
};

} // namespace vumo::studio
