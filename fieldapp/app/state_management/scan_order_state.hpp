#pragma once

#include <vector>

namespace vumo::field {

class Preferences;

/// 63, 1, 62, 2, … 32: central units are usually found at either end.
std::vector<int> defaultCentralVumoAddrScanOrder();

/// The order in which the stations are tried when the central unit's own bus address must be searched for.
class CentralUnitVumoAddrScanOrderState {
public:
    /// A stored order that does not hold every station exactly once is ignored.
    explicit CentralUnitVumoAddrScanOrderState(Preferences& preferences);

    const std::vector<int>& scanOrder() const { return scanOrder_; }

    /// Puts the station first, also for later runs.
    void addFoundAddress(int station);

private:
    Preferences& preferences_;
    std::vector<int> scanOrder_;
};

} // namespace vumo::field
