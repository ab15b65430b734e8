#pragma once

#include <map>
#include <set>
#include <utility>

#include "simulator/types.hpp"

namespace vumo::sim {

/// One word of a unit's memory.
using Location = std::pair<MemType, Param>;

/// What is wrong with one unit. The counters run down as the unit meets requests.
struct UnitFaults {
    /// The unit neither acts nor answers.
    bool silent = false;
    /// Counted from 1: that write is not stored, and the unit is `silent` from then on.
    int silent_from_write = 0;
    /// Runs of words get no answer, as with old firmware.
    bool silent_on_runs = false;
    /// Writes to these words are answered with the old value, which stays.
    std::set<Location> protected_words;
    /// Writes to these words are stored, and answered, with the lowest bit inverted.
    std::set<Location> wrong_read_back;
    /// So many of the next writes to each of these words are answered with the old value, which stays; the writes
    /// after them are stored. A course of answers that does not hang on when the writes come.
    std::map<Location, int> refused_writes;
    /// Counted from 1 for each of these words: from that write to it on, it is as in `wrong_read_back`.
    std::map<Location, int> wrong_read_back_from;
    /// A write to one of these words is stored, and then shorts the bus to ground before the unit answers, as a module
    /// that breaks down as it acts on it.
    std::set<Location> shorting_words;
    /// The central unit closes the network connection in place of a write to one of these words, which is then neither
    /// stored nor sent on, as a link that breaks as the write goes out. It does so at every write of the word.
    std::set<Location> dropping_words;
    /// Counted from 1 for each of these words: from that write to it on, it is as in `shorting_words`.
    std::map<Location, int> shorting_from;
    /// Not a fault, but kept with them so that a test sets it alike: each of these words and the one after it hold a
    /// count, the high word first, that goes up by its step after every request that the unit answers, as a pulse
    /// counter on a busy input. A value of two words read with one request at a time so changes between them.
    std::map<Location, int> counting;
    /// A second unit answers at the same address.
    bool double_address = false;
    /// So many replies come from this unit alone, as if the second unit of `double_address` were quiet for them.
    int lone_replies = 0;
    /// So many replies get a wrong checksum. For the central unit these are its network replies too.
    int corrupt_replies = 0;
    /// So many replies come whole before those of `corrupt_replies` are spoilt, so that a reply in the middle of an
    /// operation can be garbled.
    int whole_replies_first = 0;
    /// So many replies come `lateness` late. For the central unit these are its network replies too.
    int late_replies = 0;
    Duration lateness = std::chrono::milliseconds{2500};
};

enum class ShortCircuit { None, ToGround, ToAc, ToDc };

/// What is wrong with the line that all units share.
struct BusFaults {
    ShortCircuit short_circuit = ShortCircuit::None;
    /// Telegrams are garbled as they leave: the echo differs, and no unit hears them.
    bool failed_send = false;
    /// Added to every reply, on both links.
    Duration delay{};
    /// Counted from 1: the central unit closes the connection in place of running that network command.
    int drop_at_command = 0;

    [[nodiscard]] bool lets_telegrams_pass() const { return short_circuit == ShortCircuit::None && !failed_send; }
};

/// Takes one from a fault counter, and tells whether there was one to take.
inline bool use_up(int& counter) {
    if (counter <= 0) {
        return false;
    }
    --counter;
    return true;
}

/// Takes one from a fault counter, and tells whether it was the last.
inline bool runs_out(int& counter) {
    return use_up(counter) && counter == 0;
}

} // namespace vumo::sim
