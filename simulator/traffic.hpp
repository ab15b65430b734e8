#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "bus/net/frame.hpp"
#include "simulator/types.hpp"

namespace vumo::sim {

enum class Link { Serial, Net };

/// A telegram as it came over the pty or in a general message, whether or not it made sense.
struct TelegramRecord {
    Link link;
    Bytes request;
    /// Empty when the bus stayed silent.
    Bytes reply;
};

/// A well-formed message to the central unit's network interface.
struct CommandRecord {
    bus::NetCommand code;
    std::uint8_t id;
    bus::NetFields fields;
};

/// A word or bit write that a unit took in. A broadcast makes one for each unit that heard it.
struct WriteRecord {
    /// Where the unit was before the write.
    VumoAddr unit;
    MemType memory;
    Param param;
    /// The word asked for, whether or not it was stored.
    Word value;

    bool operator==(const WriteRecord&) const = default;
};

/// A history is bounded because the simulator may be polled for days.
inline constexpr std::size_t history_capacity = 100'000;

/// The newest records, oldest first.
template <class Record>
class History {
public:
    void add(Record record) {
        if (records_.size() == history_capacity) {
            records_.pop_front();
        }
        records_.push_back(std::move(record));
    }

    [[nodiscard]] std::vector<Record> records() const { return {records_.begin(), records_.end()}; }

private:
    std::deque<Record> records_;
};

struct Traffic {
    History<TelegramRecord> telegrams;
    History<CommandRecord> commands;
    History<WriteRecord> writes;
};

} // namespace vumo::sim
