#pragma once

#include <chrono>
#include <cstddef>
#include <optional>

#include "bus/io/clock.hpp"

namespace vumo::server {

/// The server's times. The workbench keeps the defaults; tests set them so that they need not wait.
struct ServerSettings {
    /// Judges the age of cached results and of heartbeats. Called on the server's thread.
    bus::Clock clock = std::chrono::steady_clock::now;

    /// For a client to send a request's head, to send its body, and to take each piece of the answer.
    bus::Duration client_timeout = std::chrono::seconds(75);

    /// For a connection to send a request's head, whether it is new or has had its answer. Over loopback that takes a
    /// moment; the rest is for a browser that opens a connection ahead of need, which it drops by itself after 10 s
    /// unused, before this ends. A browser opens a new connection in place of one that the server has closed.
    bus::Duration head_timeout = std::chrono::seconds(30);

    /// Connections that wait for a request head, new ones and those that have had their answer. One more sends away
    /// the one that has waited longest, so that connections which only wait can hold neither the port nor many
    /// descriptors.
    std::size_t waiting_connections = 64;

    /// Connections of all kinds. At this many, or at half the descriptors that the process may have, the server
    /// accepts no more until one ends: the others are the workbench's own, its pipe, files and bus connections.
    std::size_t connections = 512;

    /// Between the checks of a WebSocket client, and what a closing one gets to answer. Each check pings a client that
    /// has sent its token, and cuts off one that has not answered for 10 s or has not sent its token 10 s after the
    /// upgrade.
    bus::Duration heartbeat_period = std::chrono::seconds(5);

    /// How long stopping waits for open requests.
    bus::Duration shutdown_timeout = std::chrono::seconds(2);

    /// Replaces the reply time-out that follows from a serial port's baud rate.
    std::optional<bus::Duration> serial_reply_timeout;

    /// How long an agent rests after a turn that failed without reaching the bus: about what a silent address costs.
    bus::Duration agent_pause = std::chrono::milliseconds(20);
};

} // namespace vumo::server
