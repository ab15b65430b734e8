#include "fieldapp/app/vumo/device_constants.hpp"
#include "fieldapp/app/vumo/operations/module_memory.hpp"
#include "fieldapp/app/vumo/operations/operations.hpp"

namespace vumo::field::operations {
namespace {

using enum VumoCommunicationError;
using Failure = std::optional<VumoCommunicationError>;

constexpr int firstParkingGroup = 60;
constexpr std::chrono::milliseconds restartTime{500};

/// A write that the module did not take counts as an error.
Failure failureOf(const BusResult<bool>& write) {
    if (!write.has_value()) {
        return write.error();
    }
    return *write ? Failure() : invalidValue;
}

Async<BusResult<bool>> moduleExists(Vumo& bus, ModuleIdentifier module) {
    const auto reply = co_await bus.enquiry(module);
    if (reply || reply.error() == doubleAddressing) {
        co_return true;
    }
    co_return reply.error() == silent ? BusResult<bool>(false) : std::unexpected(reply.error());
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

/// Keeps `module` where the module answers.
Async<Failure> moveAlong(Vumo& bus, ModuleIdentifier& module, const Route& route) {
    for (const auto stop : route) {
        const bool changesGroup = stop.group != module.groupAddress;
        const auto field = changesGroup ? memory::groupAddress : memory::stationAddress;
        const auto written =
            co_await bus.writePartialParameter(changesGroup ? stop.group : stop.station, module, field);
        if (const auto failure = failureOf(written)) {
            co_return failure;
        }
        module.groupAddress = stop.group;
        module.stationAddress = stop.station;
    }
    co_return std::nullopt;
}

Async<Failure> restartModule(Vumo& bus, const ModuleIdentifier& module) {
    co_await bus.writeParameter(memory::restartCommand, module, memory::restartParameter);
    co_await sleepFor(restartTime);
    const auto reply = co_await bus.enquiry(module);
    co_return reply ? Failure() : reply.error();
}

Async<Failure> modifyAddress(Vumo& bus, ModuleIdentifier& module, Address target) {
    const auto original = module;
    if (isGroupCompatible(module.presumedType())) {
        if (const auto failure = failureOf(co_await ensureGroupBitSet(bus, module))) {
            co_return failure;
        }
    }
    const auto route = co_await findFreeRoute(bus, module.address(), target);
    Failure moveFailure;
    if (!route) {
        moveFailure = route.error();
    } else if (*route) {
        moveFailure = co_await moveAlong(bus, module, **route);
    } else {
        co_return invalidValue;
    }
    if (restartsAfterAddressChange(module.presumedType())) {
        if (const auto failure = co_await restartModule(bus, module)) {
            module = original;
            co_return failure;
        }
    }
    co_return moveFailure;
}

} // namespace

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
    const auto failure = co_await modifyAddress(*turn.bus(), module, target);
    turn.send(ModifyAddressResponse{turn.requestId(), module, request.searchResultId, failure});
}

} // namespace vumo::field::operations
