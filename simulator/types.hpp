#pragma once

#include <chrono>
#include <functional>

#include "bus/address.hpp"
#include "bus/codec/bytes.hpp"
#include "bus/parameter.hpp"

namespace vumo::sim {

using bus::Bytes;
using bus::ByteView;
using bus::MemType;
using bus::VumoAddr;
using bus::Word;
using bus::Words;
using Param = bus::ParamNumber;

using Duration = std::chrono::microseconds;

/// Wall time in the building. It never runs backwards.
using Time = std::chrono::local_time<Duration>;

/// What the devices take the time from. Delays on the line always pass in real time.
using Clock = std::function<Time()>;

/// The machine's local time.
Clock running_clock();

/// Stands at Monday 2025-01-06 08:00:00, so that only `Simulator::skip` lets time pass.
Clock stopped_clock();

} // namespace vumo::sim
