#include <algorithm>

#include "fieldapp/app/vumo/addresses.hpp"
#include "fieldapp/app/vumo/device_constants.hpp"
#include "fieldapp/app/vumo/operations/module_memory.hpp"
#include "fieldapp/app/vumo/operations/operations.hpp"

namespace vumo::field::operations {
namespace {

using enum VumoCommunicationError;
using Failure = std::optional<VumoCommunicationError>;

constexpr int firstParkingGroup = 60;
constexpr std::chrono::milliseconds restartTime{500};

struct AddressChangeResult {
    Failure failure;
    /// Whether the module answered where it was left.
    bool isAnswering = true;
    /// When it did not: the failure that kept it from being asked where it may be, if there was one.
    Failure unasked;
    MeantWords meantWords;
};

/// A write that the module did not take counts as an error.
Failure failureOf(const BusResult<bool>& write) {
    if (!write.has_value()) {
        return write.error();
    }
    return *write ? Failure() : invalidValue;
}

/// Group and station are written one at a time, and each write takes effect at once. The module must not meet
/// another on its way, since the next write would then move both.
using Route = std::vector<Address>;

/// The ways to the target, best first. The last resort is to park in a legacy group.
std::vector<Route> routesBetween(Address from, Address to) {
    if (from.group == to.group || from.station == to.station) {
        return {from == to ? Route() : Route{to}};
    }
    std::vector<Route> routes{{{to.group, from.station}, to}, {{from.group, to.station}, to}};
    for (int parking = firstParkingGroup; parking >= 0; --parking) {
        routes.push_back({{parking, from.station}, {parking, to.station}, to});
    }
    return routes;
}

/// Whether the target itself is free has been asked by the user's dialog.
Async<BusResult<bool>> isBlocked(Vumo& bus, const Route& route) {
    for (std::size_t stop = 0; stop + 1 < route.size(); ++stop) {
        const auto isTaken = co_await moduleExists(bus, ModuleIdentifier::at(route[stop]));
        if (isTaken != false) {
            co_return isTaken;
        }
    }
    co_return false;
}

/// None when every route is blocked.
Async<BusResult<std::optional<Route>>> findFreeRoute(Vumo& bus, Address from, Address to) {
    for (const auto& route : routesBetween(from, to)) {
        const auto blocked = co_await isBlocked(bus, route);
        if (!blocked.has_value()) {
            co_return std::unexpected(blocked.error());
        }
        if (!*blocked) {
            co_return route;
        }
    }
    co_return std::optional<Route>();
}

/// How the moves went: a failed write may still have moved the module.
struct Moves {
    Failure failure;
    std::optional<Address> unconfirmedStop;
};

/// Writes the group (`changesGroup`) or the station of `stop` into the module's address word. The word's other bits
/// are those of the word meant for it, if there is one, else the module's own: bits that the module stored wrong are
/// never sent back as if they were meant. A module that stored another word than the one sent answers where the
/// address in its echo puts it, which is then the unconfirmed stop, and the word sent is the one meant from then on.
Async<Moves> writeAddressWord(Vumo& bus, const ModuleIdentifier& module, Address stop, bool changesGroup,
                              MeantWords& meant) {
    const auto field = changesGroup ? memory::groupAddress : memory::stationAddress;
    const auto meantValue = meantValueOf(meant, field.parameter);
    const auto old = meantValue ? BusResult<bus::Word>(*meantValue)
                                : co_await bus.readParameter(module, field.parameter, MemoryType::Eeprom);
    if (!old) {
        // Nothing was sent, so the module is where it was.
        co_return Moves{old.error()};
    }
    const auto sent = field.withValue(*old, changesGroup ? stop.group : stop.station);
    const auto echo = co_await bus.writeParameterEcho(sent, module, field.parameter);
    if (!echo) {
        co_return Moves{echo.error(), stop};
    }
    if (*echo == sent) {
        dropMeant(meant, field.parameter);
        co_return Moves{};
    }
    keepMeant(meant, MeantWord{field.parameter, sent});
    auto stored = module.address();
    (changesGroup ? stored.group : stored.station) = field.valueIn(*echo);
    // An echo that holds no module's address, such as one of a broadcast, says nothing of where the module went.
    const bool isModuleAddress = std::ranges::find(allGroupAddresses, stored.group) != allGroupAddresses.end() &&
                                 std::ranges::find(allStationAddresses, stored.station) != allStationAddresses.end();
    co_return Moves{invalidValue, isModuleAddress ? stored : stop};
}

/// Keeps `module` where the last confirmed write put it.
Async<Moves> moveAlong(Vumo& bus, ModuleIdentifier& module, const Route& route, MeantWords& meant) {
    for (const auto stop : route) {
        const bool changesGroup = stop.group != module.groupAddress;
        if (auto moved = co_await writeAddressWord(bus, module, stop, changesGroup, meant); moved.failure) {
            co_return moved;
        }
        module.groupAddress = stop.group;
        module.stationAddress = stop.station;
    }
    co_return Moves{};
}

/// Writes each word meant that the route left alone where the module now is, group before station.
Async<Moves> writeMeantWords(Vumo& bus, const ModuleIdentifier& module, MeantWords& meant) {
    for (const auto field : {memory::groupAddress, memory::stationAddress}) {
        if (!meantValueOf(meant, field.parameter)) {
            continue;
        }
        const bool isGroup = field.parameter == memory::groupAddress.parameter;
        if (auto written = co_await writeAddressWord(bus, module, module.address(), isGroup, meant); written.failure) {
            co_return written;
        }
    }
    co_return Moves{};
}

Async<Failure> restartModule(Vumo& bus, const ModuleIdentifier& module) {
    co_await bus.writeParameter(memory::restartCommand, module, memory::restartParameter);
    co_await sleepFor(restartTime);
    const auto reply = co_await bus.enquiry(module);
    co_return reply ? Failure() : reply.error();
}

/// Where `locate` found the module.
struct Location {
    bool isAnswering = false;
    /// When it answered nowhere: the failure to ask it at an address where it may be, if any.
    Failure unasked;
    /// It answers together with another module.
    bool isDoubleAddressed = false;
};

/// After a failure the module may be where the last confirmed write put it, where the failed write would have put
/// it, or back where it started. Moves `module` to the first of them where it answers; otherwise `module` stays where
/// it was last confirmed. The confirmed address is asked first, since a module that answers there is not elsewhere,
/// whereas another module may have come to the address that the failed write meant. Where two modules answer
/// together, it is taken to be one of them. Only the module's own answers rule out an address: one that could not be
/// asked may still hold it.
Async<Location> locate(Vumo& bus, ModuleIdentifier& module, const std::vector<Address>& candidates) {
    std::vector<Address> asked;
    Location location;
    for (const auto address : candidates) {
        if (std::ranges::find(asked, address) != asked.end()) {
            continue;
        }
        asked.push_back(address);
        auto there = module;
        there.groupAddress = address.group;
        there.stationAddress = address.station;
        const auto reply = co_await bus.enquiry(there);
        if (reply || reply.error() == doubleAddressing) {
            module = there;
            co_return Location{.isAnswering = true, .isDoubleAddressed = !reply};
        }
        if (!isModulesAnswer(reply.error()) && !location.unasked) {
            location.unasked = reply.error();
        }
    }
    co_return location;
}

/// `meant`: the words that the module was sent before and holds otherwise.
Async<AddressChangeResult> modifyAddress(Vumo& bus, ModuleIdentifier& module, Address target, MeantWords meant) {
    const auto original = module.address();
    if (isGroupCompatible(module.presumedType())) {
        if (const auto failure = failureOf(co_await ensureGroupBitSet(bus, module))) {
            co_return AddressChangeResult{.failure = failure, .meantWords = meant};
        }
    }
    const auto route = co_await findFreeRoute(bus, module.address(), target);
    Moves moves;
    if (!route) {
        moves.failure = route.error();
    } else if (*route) {
        moves = co_await moveAlong(bus, module, **route, meant);
        if (!moves.failure) {
            moves = co_await writeMeantWords(bus, module, meant);
        }
    } else {
        co_return AddressChangeResult{.failure = invalidValue, .meantWords = meant};
    }
    auto failure = moves.failure;
    // Where the echo confirmed the move and only the enquiry after it failed.
    bool onlyCheckFailed = false;
    if (restartsAfterAddressChange(module.presumedType())) {
        // A module that stored another word than the one sent is where its echo put it, and is restarted there; the
        // restart's own failure then says less than the store's.
        auto restarted = module;
        if (failure == invalidValue && moves.unconfirmedStop) {
            restarted.groupAddress = moves.unconfirmedStop->group;
            restarted.stationAddress = moves.unconfirmedStop->station;
        }
        if (const auto restartFailure = co_await restartModule(bus, restarted); restartFailure && !failure) {
            failure = restartFailure;
        }
    } else if (!failure) {
        // A module that came to the target after it was found free would answer there too.
        if (const auto reply = co_await bus.enquiry(module); !reply) {
            failure = reply.error();
            onlyCheckFailed = true;
        }
    }
    if (!failure) {
        co_return AddressChangeResult{.meantWords = meant};
    }
    std::vector<Address> candidates{module.address()};
    if (moves.unconfirmedStop) {
        candidates.push_back(*moves.unconfirmedStop);
    }
    candidates.push_back(original);
    const auto location = co_await locate(bus, module, candidates);
    // A garbled or lost answer to that enquiry says nothing once the module answers there alone.
    if (onlyCheckFailed && location.isAnswering && !location.isDoubleAddressed && module.address() == target) {
        co_return AddressChangeResult{.meantWords = meant};
    }
    co_return AddressChangeResult{location.isDoubleAddressed ? doubleAddressing : failure, location.isAnswering,
                                  location.unasked, meant};
}

} // namespace

Async<BusResult<bool>> moduleExists(Vumo& bus, ModuleIdentifier module) {
    const auto reply = co_await bus.enquiry(module);
    if (reply || reply.error() == doubleAddressing) {
        co_return true;
    }
    co_return reply.error() == silent ? BusResult<bool>(false) : std::unexpected(reply.error());
}

Async<bool> SerialLineProbe::lineAnswers(Vumo& bus) {
    if (isNetwork(bus.connectionConfig())) {
        co_return true;
    }
    const auto line = co_await bus.getCentralUnit();
    askedAt_ = SteadyClock::now();
    if (line) {
        echoHeard_ = true;
        heardSomething();
        co_return true;
    }
    if (line.error() != silent || (!echoHeard_ && !answeredLast_)) {
        co_return true;
    }
    const auto answers =
        answeredLast_ ? co_await moduleExists(bus, ModuleIdentifier::at(*answeredLast_)) : BusResult<bool>(false);
    if (answers == true) {
        heardSomething();
    }
    co_return answers != false;
}

Async<BusResult<bool>> ensureGroupBitSet(Vumo& bus, ModuleIdentifier module) {
    const auto isSet = co_await bus.readBit(module, memory::groupBit, MemoryType::Eeprom);
    if (isSet != false) {
        co_return isSet;
    }
    if (const auto failure = failureOf(co_await bus.writePartialParameter(0, module, memory::groupAddress))) {
        co_return std::unexpected(*failure);
    }
    co_return co_await bus.writeBit(true, MemoryType::Eeprom, module, memory::groupBit);
}

Async<> perform(Turn& turn, ModuleExistsRequest request) {
    turn.send(ModuleExistsResponse{turn.requestId(), co_await moduleExists(*turn.bus(), request.moduleIdentifier)});
}

Async<> perform(Turn& turn, ModifyAddressRequest request) {
    auto module = request.moduleIdentifier;
    const Address target{request.newGroupAddress.value_or(module.groupAddress),
                         request.newStationAddress.value_or(module.stationAddress)};
    auto& bus = *turn.bus();
    if (auto otherType = co_await otherTypeAnswering(bus, module)) {
        turn.send(ModifyAddressResponse{.request = turn.requestId(),
                                        .moduleIdentifier = module,
                                        .searchResultId = request.searchResultId,
                                        .error = VumoCommunicationError::invalidValue,
                                        .meantWords = request.meantWords,
                                        .startedAt = module.address(),
                                        .otherType = std::move(otherType)});
        co_return;
    }
    const auto [failure, isAnswering, unasked, meantWords] =
        co_await modifyAddress(bus, module, target, request.meantWords);
    // Over a serial adapter a shorted bus is only silence, which would be told as the module's. Only the line's own
    // probe can tell it: the module itself, whose silence is the question, is no witness of the line.
    bool lineSilent = false;
    if (failure == silent || (!isAnswering && !unasked)) {
        SerialLineProbe line(bus.lineAnsweredAtOpening());
        lineSilent = !co_await line.lineAnswers(bus);
    }
    turn.send(ModifyAddressResponse{.request = turn.requestId(),
                                    .moduleIdentifier = module,
                                    .searchResultId = request.searchResultId,
                                    .error = failure,
                                    .isAnswering = isAnswering,
                                    .unasked = unasked,
                                    .meantWords = meantWords,
                                    .startedAt = request.moduleIdentifier.address(),
                                    .lineSilent = lineSilent});
}

} // namespace vumo::field::operations
