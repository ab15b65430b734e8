#pragma once

namespace vumo::field {

/// The state of the bus line, as the central unit measures it.
struct BusStatus {
    bool doubleAddressing = false;
    bool shortedToGround = false;
    bool shortedToAC = false;
    bool shortedToDC = false;

    bool operator==(const BusStatus&) const = default;
};

} // namespace vumo::field
