#pragma once

#include "bus/parameter.hpp"

namespace vumo::bus {

/// A unit may acknowledge a write and hold another value. That is no error, but it is not success either.
struct WriteAnswer {
    /// What the unit holds after the write.
    Word value = 0;
    bool write_successful = false;

    bool operator==(const WriteAnswer&) const = default;
};

struct RangeWriteAnswer {
    Words values;
    /// Every one of the writes was successful.
    bool write_successful = true;

    bool operator==(const RangeWriteAnswer&) const = default;
};

struct BusStatus {
    bool double_addressing = false;
    bool shorted_to_ground = false;
    bool shorted_to_ac = false;
    bool shorted_to_dc = false;

    bool operator==(const BusStatus&) const = default;
};

} // namespace vumo::bus
