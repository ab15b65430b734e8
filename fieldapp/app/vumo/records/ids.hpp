#pragma once

#include <atomic>
#include <chrono>
#include <compare>
#include <cstdint>

namespace vumo::field {

/// A wall-clock time, as the state stamps its changes.
using TimeStamp = std::chrono::system_clock::time_point;

namespace detail {
inline std::atomic<std::int64_t> lastId = 0;
}

/// An identity that is never given out twice. Ids of different kinds are different types.
template <class Kind>
struct IncrementingId {
    std::int64_t value = 0;

    static IncrementingId next() { return {++detail::lastId}; }

    auto operator<=>(const IncrementingId&) const = default;
};

/// A row of the search results.
using SearchResultId = IncrementingId<struct SearchResultKind>;
/// A row of sequential addressing.
using SeqAddrResultId = IncrementingId<struct SeqAddrResultKind>;
/// An open device-form window.
using DffId = IncrementingId<struct DffKind>;

/// Marks a row that was moved or removed at a time, so that the table can highlight it.
template <class Id>
struct MovedModule {
    Id id;
    TimeStamp time;

    bool operator==(const MovedModule&) const = default;
};

} // namespace vumo::field
