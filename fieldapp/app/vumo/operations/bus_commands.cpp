#include "bus/self_changing_words.hpp"
#include "fieldapp/app/vumo/addresses.hpp"
#include "fieldapp/app/vumo/device_constants.hpp"
#include "fieldapp/app/vumo/operations/central_memory.hpp"
#include "fieldapp/app/vumo/operations/module_memory.hpp"
#include "fieldapp/app/vumo/operations/operations.hpp"

namespace vumo::field::operations {
namespace {

/// All damper modules that are new from the factory share it, so nothing can be written there safely.
constexpr Address factoryAddress{0, 62};

std::vector<Address> busWideWalk() {
    std::vector<Address> addresses;
    for (const int group : standardGroupAddresses) {
        for (const int station : allStationAddresses) {
            addresses.push_back({group, station});
        }
    }
    return addresses;
}

/// None for a type that this application does not know.
Async<BusResult<OptionalDeviceType>> knownTypeAt(Vumo& bus, Address address) {
    const auto reply = co_await bus.enquiry(ModuleIdentifier::at(address));
    if (!reply) {
        co_return std::unexpected(reply.error());
    }
    const auto parts = parseTypeEnquiry(*reply);
    co_return parts && parts->deviceType.known() ? OptionalDeviceType(parts->deviceType) : std::nullopt;
}

/// Looks at the whole bus before it writes anything, so that a faulty bus is not left half set.
class WatchdogRun {
public:
    WatchdogRun(Turn& turn, const SetWatchdogRequest& request)
        : turn_(turn), seconds_(request.watchdogSeconds), foundDampers_(request.foundDampers) {
        // A module that the search found outside the standard groups is on the bus as well.
        for (const auto address : foundDampers_) {
            if (std::ranges::find(addresses_, address) == addresses_.end()) {
                addresses_.push_back(address);
            }
        }
        std::erase(addresses_, factoryAddress);
    }

    Async<std::optional<WatchdogFailure>> findDamperModules() {
        for (const auto address : addresses_) {
            const auto type = co_await knownTypeAt(*turn_.bus(), address);
            // Silence is an empty address, unless the search found a damper module there, which would go without the
            // time.
            const bool isMissing = !type && type.error() == VumoCommunicationError::silent &&
                                   std::ranges::find(foundDampers_, address) != foundDampers_.end();
            if (!type && (type.error() != VumoCommunicationError::silent || isMissing)) {
                co_return WatchdogFailure{address, type.error()};
            }
            const bool isDamper = type && getModuleKind(*type) == ModuleKind::Damper;
            if (isDamper) {
                dampers_.emplace_back(address, **type);
            }
            advance(isDamper ? 1 : stepsPerAddress);
        }
        co_return std::nullopt;
    }

    Async<std::optional<WatchdogFailure>> writeDamperModules() {
        for (const auto& [address, type] : dampers_) {
            const int value = watchdogToParameterValue(seconds_, type);
            const auto wasTaken =
                co_await turn_.bus()->writePartialParameter(value, ModuleIdentifier::at(address), memory::watchdog);
            if (!readsTrue(wasTaken)) {
                // A module that refused the time, or whose answer was lost, may hold either value: ask it.
                const auto held =
                    co_await turn_.bus()->readPartialParameter(ModuleIdentifier::at(address), memory::watchdog);
                turn_.send(WatchdogSetResponse{address, held, type});
                co_return WatchdogFailure{address,
                                          wasTaken.has_value() ? std::nullopt : std::optional(wasTaken.error())};
            }
            turn_.send(WatchdogSetResponse{address, value, type});
            ++modulesSet_;
            advance(1);
        }
        co_return std::nullopt;
    }

    Async<std::optional<WatchdogFailure>> writeCentralUnit() {
        constexpr auto field = central::watchdog;
        const int value = watchdogToParameterValue(seconds_, KnownDeviceType::vr2);
        const auto old = co_await turn_.bus()->centralEepromRead(field.parameter);
        if (!old) {
            co_return WatchdogFailure{.error = old.error()};
        }
        const auto written = field.withValue(*old, value);
        const auto held = co_await turn_.bus()->centralEepromWrite(field.parameter, written);
        if (!held) {
            co_return WatchdogFailure{.error = held.error()};
        }
        const bool taken = bus::holds_as_written(bus::UnitKind::CentralUnit, bus::MemType::Eeprom,
                                                 static_cast<bus::ParamNumber>(field.parameter), written, *held);
        co_return taken ? std::nullopt : std::optional(WatchdogFailure{});
    }

private:
    /// One for asking and one for writing.
    static constexpr int stepsPerAddress = 2;

    void advance(int steps) {
        stepsDone_ += steps;
        const auto allSteps = static_cast<double>(addresses_.size() * stepsPerAddress);
        turn_.send(SetWatchdogProgressResponse{stepsDone_ / allSteps, modulesSet_});
    }

    Turn& turn_;
    int seconds_;
    std::vector<Address> foundDampers_;
    std::vector<Address> addresses_ = busWideWalk();
    std::vector<std::pair<Address, VumoDeviceType>> dampers_;
    int stepsDone_ = 0;
    int modulesSet_ = 0;
};

} // namespace

Async<> perform(Turn& turn, StartGlobalFunctionTestRequest) {
    constexpr std::pair<const char*, int> recipients[] = {
        {"QX1", 0}, {"QX1", everyGroup}, {"QX2", 0}, {"QX2", everyGroup}, {"QX3", everyGroup},
    };
    for (const auto& [typeCode, group] : recipients) {
        const ModuleIdentifier modules{.stationAddress = everyStation, .groupAddress = group, .typeCode = typeCode};
        co_await turn.bus()->writeBit(true, MemoryType::Ram, modules, memory::runFunctionTest);
    }
    turn.send(FinishedStartingGlobalFunctionTestResponse{});
}

Async<> perform(Turn& turn, ResetAllDetectorsRequest request) {
    const auto addresses = busWideWalk();
    std::vector<DetectorNotReset> notReset;
    std::vector<CommandsNotKept> notKept;
    std::vector<CommandWordRead> commandWords;
    for (double done = 0; const auto address : addresses) {
        turn.send(ResetDetectorsProgressResponse{done++ / static_cast<double>(addresses.size())});
        const auto type = co_await knownTypeAt(*turn.bus(), address);
        if (!type.has_value()) {
            // Silence is an empty address, unless the search found a detector there.
            const bool wasFound = std::ranges::find(request.foundDetectors, address) != request.foundDetectors.end();
            if (type.error() != VumoCommunicationError::silent || wasFound) {
                notReset.push_back({address, type.error()});
            }
        } else if (*type && isStatusBitCompatible(*type)) {
            const auto faults = co_await resetDetectorIfSmoky(turn, ModuleIdentifier::at(address));
            if (faults.notReset) {
                notReset.push_back(*faults.notReset);
            }
            if (faults.notKept) {
                notKept.push_back(*faults.notKept);
            }
            if (faults.commandWord) {
                commandWords.push_back(*faults.commandWord);
            }
        }
    }
    turn.send(FinishedResettingDetectorsResponse{std::move(notReset), std::move(notKept), std::move(commandWords)});
}

Async<> setWatchdogs(Turn& turn, const SetWatchdogRequest& request, bool withCentralUnit) {
    WatchdogRun run(turn, request);
    auto failure = co_await run.findDamperModules();
    if (!failure) {
        failure = co_await run.writeDamperModules();
    }
    if (!failure && withCentralUnit) {
        failure = co_await run.writeCentralUnit();
    }
    if (failure) {
        turn.send(SetWatchdogFailedResponse{*failure});
    } else {
        turn.send(SetWatchdogFinishedResponse{});
    }
}

} // namespace vumo::field::operations
