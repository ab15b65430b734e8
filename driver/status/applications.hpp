#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "driver/status/bus_status.hpp"
#include "platform/processes/shared_memory.hpp"

namespace vumo::driver {

/// A named block of shared memory that holds one record.
template <class Record>
class TMapMemory {
public:
    /// Where the block cannot be had, the record is a private one: the bus must work without the tray program.
    explicit TMapMemory(std::string_view name) : FShared(platform::SharedMemory::open(name, sizeof(Record))) {
        if (!FShared) {
            FPrivate = std::make_unique<Record>();
        }
    }

    [[nodiscard]] bool Created() const { return FShared && FShared->created(); }
    [[nodiscard]] Record& Mem() const {
        return FShared ? *reinterpret_cast<Record*>(FShared->bytes().data()) : *FPrivate;
    }

private:
    platform::Result<platform::SharedMemory> FShared;
    std::unique_ptr<Record> FPrivate;
};

/// A view of the status block of one slot, which stays open for as long as the view lives.
class TVumoApp {
public:
    explicit TVumoApp(int slot) : FSlot(slot), FBlock(StatusBlockName(slot)) {}

    [[nodiscard]] int Slot() const { return FSlot; }
    [[nodiscard]] RVumoApp& Record() const { return FBlock.Mem(); }
    [[nodiscard]] bool Existed() const { return !FBlock.Created(); }

    /// The name of the program's file, and its folder with a closing separator.
    [[nodiscard]] std::string Application() const;
    [[nodiscard]] std::string Path() const;

    /// None for a record that is not in use, or is of no known kind.
    [[nodiscard]] std::optional<TVumoBusStatus> CreateVumoBusStatus(int number) const;
    [[nodiscard]] std::vector<TVumoBusStatus> ListedBuses() const;

private:
    int FSlot;
    TMapMemory<RVumoApp> FBlock;
};

/// A view of the table of the applications that use the driver.
class TVumoApplications {
public:
    /// Frees the slots of applications that have ended without doing so.
    void CleanTerminated() const;

    /// None for a free slot.
    [[nodiscard]] std::optional<TVumoApp> CreateAppClient(int slot) const;
    [[nodiscard]] std::vector<TVumoApp> CreateAppClients() const;

    /// Announces this process with no bus yet. None when the table is full.
    [[nodiscard]] std::optional<TVumoApp> ClaimSlot() const;
    void ReleaseSlot(const TVumoApp& own) const;

    [[nodiscard]] std::int32_t UpdateCount() const;
    void RaiseUpdateCount() const;

    [[nodiscard]] std::int32_t ReInitCounter() const;
    void RaiseReInitCounter() const;

private:
    TMapMemory<RVumoStatus> FTable{ApplicationTableName};
};

} // namespace vumo::driver
