#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "bus/async.hpp"
#include "bus/tasks/task.hpp"

namespace vumo::server {

using bus::Async;

class Handler;

/// A module, or with no address the central unit of a network connection.
using Target = std::optional<bus::BusUnit>;

/// Thrown at whoever waits for an answer from a handler that has ended.
struct HandlerEnded : std::runtime_error {
    HandlerEnded() : std::runtime_error("Error receiving result") {}
};

/// How routes and agents reach a bus connection: each request is one task for its handler.
/// An answer always arrives in a later turn of the event loop, also when it comes from the cache.
class VumoHandle {
public:
    template <typename Value>
    using Answer = Async<bus::Result<Value>>;

    explicit VumoHandle(std::shared_ptr<Handler> handler) : handler_(std::move(handler)) {}

    Answer<std::string> type_enquiry_request(Target target) const;
    Answer<bus::ModuleIdentity> extended_enquiry_request(bus::BusUnit unit) const;

    Answer<bus::Word> read_param_request(Target target, bus::MemType mem_type, bus::ParamNumber param) const;
    Answer<bus::Words> read_param_range_request(Target target, bus::MemType mem_type, bus::ParamRange range,
                                                bool stop_condition) const;

    Answer<bus::WriteAnswer> write_param_request(Target target, bus::MemType mem_type, bus::ParamNumber param,
                                                 bus::Word data) const;
    Answer<bus::WriteAnswer> write_param_bit_request(Target target, bus::MemType mem_type, bus::ParamNumber param,
                                                     unsigned bit, bool data) const;
    Answer<bus::RangeWriteAnswer> write_param_range_request(Target target, bus::MemType mem_type, bus::ParamRange range,
                                                            bus::Words data) const;

    Answer<bus::Bytes> general_message_request(bus::Bytes message, bool expect_reply) const;
    Answer<bus::CentralUnit> central_unit_request() const;
    Answer<bool> scan_central_unit_vumo_addr_request(bus::BusUnit unit) const;
    Answer<bus::BusStatus> read_bus_status_request() const;

    /// Frees the port or the central unit once the waiting tasks are done. The next request opens it again.
    void disconnect_request() const;

    /// Stands still while requests are answered from the cache.
    std::size_t operations_started() const;

private:
    std::shared_ptr<Handler> handler_;
};

} // namespace vumo::server
