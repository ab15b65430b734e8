#pragma once

#include <functional>
#include <string>

/// A benchmark is a program that measures and calls `report`; scripts/bench gathers the rows into one table.
namespace vumo::bench {

enum class Unit { Seconds, PerSecond, Bytes, Percent, Count };

struct Figure {
    std::string name;
    Unit unit = Unit::Seconds;
    double measured = 0;
    /// What it is held against, in the same unit: something measured in the same run, or a fixed budget.
    std::string reference_name = "budget";
    double reference = 0;
    /// The goal for measured / reference: at least this for a rate, at most this for anything else.
    double goal = 1;
};

void report(const Figure& figure);

/// The median wall time of some runs of work that takes a millisecond or more.
[[nodiscard]] double median_seconds(int runs, const std::function<void()>& work);

/// The mean wall time of work that is too short to time singly.
[[nodiscard]] double seconds_per_call(const std::function<void()>& work);

[[nodiscard]] double resident_bytes(int process_id);

/// The processor time that a process has used so far.
[[nodiscard]] double processor_seconds(int process_id);

} // namespace vumo::bench
