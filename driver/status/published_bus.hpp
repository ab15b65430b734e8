#pragma once

#include <memory>

#include "driver/status/applications.hpp"

namespace vumo::driver {

/// The writer's side of one bus record, which is active for as long as this object lives.
/// The process is listed while it has any. When the table or its block is full, the record is a private one.
class TPublishedBus {
public:
    /// Readers see the record only once it holds all of `initial`.
    explicit TPublishedBus(const RVumoBusStatus& initial);
    TPublishedBus(const TPublishedBus&) = delete;
    TPublishedBus& operator=(const TPublishedBus&) = delete;
    ~TPublishedBus();

    [[nodiscard]] TVumoBusStatus Status() const { return TVumoBusStatus(*FRecord); }
    [[nodiscard]] const TVumoApplications& Applications() const;

private:
    struct TOwnSlot;

    std::shared_ptr<TOwnSlot> FSlot;
    RVumoBusStatus FUnlisted{};
    RVumoBusStatus* FRecord = &FUnlisted;
};

} // namespace vumo::driver
