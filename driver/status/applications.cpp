#include "driver/status/applications.hpp"

#include <atomic>

#include "driver/status/fields.hpp"
#include "platform/processes/process.hpp"
#include "platform/storage/folders.hpp"

namespace vumo::driver {
namespace {

constexpr std::uint32_t FreeSlot = 0;

std::atomic_ref<std::uint32_t> ProcessIn(RVumoStatus& table, int slot) {
    return std::atomic_ref(table.VumoAppProcIDs.at(slot));
}

/// Does nothing, and gives false, when the slot has changed hands meanwhile.
bool HandOver(RVumoStatus& table, int slot, std::uint32_t from, std::uint32_t to) {
    return ProcessIn(table, slot).compare_exchange_strong(from, to);
}

std::size_t FileNameStart(std::string_view path) {
    const auto separator = path.find_last_of("/\\");
    return separator == std::string_view::npos ? 0 : separator + 1;
}

void DescribeOwnProcess(RVumoApp& record) {
    record = {.ProcID = static_cast<std::uint32_t>(platform::own_process_id()), .StartTime = GetMsTick()};
    // A path that is too long loses its beginning rather than the name by which the application is listed.
    WritePathField(record.AppName, platform::program_file().string());
    WriteTextField(record.AppPath, platform::program_folder().native());
}

} // namespace

std::string TVumoApp::Application() const {
    const auto program = ReadTextField(Record().AppName);
    return program.substr(FileNameStart(program));
}

std::string TVumoApp::Path() const {
    const auto program = ReadTextField(Record().AppName);
    return program.substr(0, FileNameStart(program));
}

std::optional<TVumoBusStatus> TVumoApp::CreateVumoBusStatus(int number) const {
    auto& record = Record().Busses.at(number - 1);
    if (record.Active == 0 || record.BusType > EBusTypes::ENetBus) {
        return std::nullopt;
    }
    return TVumoBusStatus(record);
}

std::vector<TVumoBusStatus> TVumoApp::ListedBuses() const {
    std::vector<TVumoBusStatus> buses;
    for (int number = 1; number <= LastListedBusRecord; ++number) {
        if (const auto bus = CreateVumoBusStatus(number)) {
            buses.push_back(*bus);
        }
    }
    return buses;
}

void TVumoApplications::CleanTerminated() const {
    for (int slot = 0; slot < SlotCount; ++slot) {
        const std::uint32_t process = ProcessIn(FTable.Mem(), slot);
        if (process == FreeSlot) {
            continue;
        }
        const bool hasBlock = TVumoApp(slot).Existed();
        const bool runs = hasBlock && platform::is_process_running(static_cast<int>(process));
        if (!runs && HandOver(FTable.Mem(), slot, process, FreeSlot)) {
            // One for each sign of life that is missing.
            std::atomic_ref(FTable.Mem().UpdateCount) += hasBlock ? 1 : 2;
        }
    }
}

std::optional<TVumoApp> TVumoApplications::CreateAppClient(int slot) const {
    if (ProcessIn(FTable.Mem(), slot) == FreeSlot) {
        return std::nullopt;
    }
    return TVumoApp(slot);
}

std::vector<TVumoApp> TVumoApplications::CreateAppClients() const {
    std::vector<TVumoApp> clients;
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (auto client = CreateAppClient(slot)) {
            clients.push_back(*std::move(client));
        }
    }
    return clients;
}

std::optional<TVumoApp> TVumoApplications::ClaimSlot() const {
    CleanTerminated();
    for (int slot = 0; slot < SlotCount; ++slot) {
        // The block comes first: a slot without one is taken for that of an ended application.
        TVumoApp own(slot);
        if (HandOver(FTable.Mem(), slot, FreeSlot, platform::own_process_id())) {
            DescribeOwnProcess(own.Record());
            RaiseUpdateCount();
            return own;
        }
    }
    return std::nullopt;
}

void TVumoApplications::ReleaseSlot(const TVumoApp& own) const {
    HandOver(FTable.Mem(), own.Slot(), platform::own_process_id(), FreeSlot);
    RaiseUpdateCount();
}

std::int32_t TVumoApplications::UpdateCount() const {
    return std::atomic_ref(FTable.Mem().UpdateCount);
}

void TVumoApplications::RaiseUpdateCount() const {
    ++std::atomic_ref(FTable.Mem().UpdateCount);
}

std::int32_t TVumoApplications::ReInitCounter() const {
    return std::atomic_ref(FTable.Mem().ReInitCounter);
}

void TVumoApplications::RaiseReInitCounter() const {
    ++std::atomic_ref(FTable.Mem().ReInitCounter);
}

} // namespace vumo::driver
