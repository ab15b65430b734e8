#include "driver/status/published_bus.hpp"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <span>

namespace vumo::driver {
namespace {

/// Guards the process's slot and the choice of a record in it.
constinit std::mutex SlotMutex;

} // namespace

struct TPublishedBus::TOwnSlot {
    static std::shared_ptr<TOwnSlot> Shared() {
        static std::weak_ptr<TOwnSlot> current;
        auto slot = current.lock();
        if (!slot) {
            current = slot = std::make_shared<TOwnSlot>();
        }
        return slot;
    }

    ~TOwnSlot() {
        if (App) {
            Applications.ReleaseSlot(*App);
        }
    }

    [[nodiscard]] RVumoBusStatus* FindFreeRecord() const {
        if (!App) {
            return nullptr;
        }
        const auto listed = std::span(App->Record().Busses).first(LastListedBusRecord);
        const auto record = std::ranges::find(listed, 0, &RVumoBusStatus::Active);
        return record != listed.end() ? &*record : nullptr;
    }

    TVumoApplications Applications;
    std::optional<TVumoApp> App = Applications.ClaimSlot();
};

TPublishedBus::TPublishedBus(const RVumoBusStatus& initial) {
    const std::scoped_lock lock(SlotMutex);
    FSlot = TOwnSlot::Shared();
    if (auto* record = FSlot->FindFreeRecord()) {
        FRecord = record;
    }
    *FRecord = initial;
    std::atomic_ref(FRecord->Active) = true;
    Applications().RaiseUpdateCount();
}

TPublishedBus::~TPublishedBus() {
    const std::scoped_lock lock(SlotMutex);
    std::atomic_ref(FRecord->Active) = false;
    Applications().RaiseUpdateCount();
    FSlot.reset();
}

const TVumoApplications& TPublishedBus::Applications() const {
    return FSlot->Applications;
}

} // namespace vumo::driver
