#pragma once

#include <bitset>
#include <optional>

#include "simulator/devices/field_bus.hpp"

namespace vumo::sim {

/// What the central unit does about one command.
struct NetResponse {
    /// Empty when it says nothing.
    Bytes frame;
    Duration delay{};
    bool hang_up = false;
};

/// The central unit's side of one network connection, without the socket.
class NetSession {
public:
    /// With `paced`, a reply waits for as long as its telegrams would take on the line.
    explicit NetSession(bool paced) : paced_(paced) {}

    NetResponse run(FieldBus& bus, const CommandRecord& command);

private:
    struct Reply {
        bus::NetFields fields;
        Duration delay{};
    };

    std::optional<Reply> reply_to(FieldBus& bus, const CommandRecord& command);
    Reply open_handle();
    std::optional<Reply> access(FieldBus& bus, const CommandRecord& command) const;
    std::optional<Reply> general_message(FieldBus& bus, const bus::NetFields& fields) const;
    [[nodiscard]] bool is_open(const std::string& handle) const;
    [[nodiscard]] Duration line_time(FieldBus& bus, std::size_t request_bytes, std::size_t reply_bytes) const;

    bool paced_;
    std::bitset<256> handles_;
    std::uint8_t last_handle_ = 0;
};

} // namespace vumo::sim
