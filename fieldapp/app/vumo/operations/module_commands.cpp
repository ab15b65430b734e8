#include "fieldapp/app/vumo/device_constants.hpp"
#include "fieldapp/app/vumo/operations/module_memory.hpp"
#include "fieldapp/app/vumo/operations/operations.hpp"

namespace vumo::field::operations {
namespace {

/// A module stops blinking soon after it was last told to.
constexpr std::chrono::seconds identifyPeriod{1};

/// Gives false when the module says that it does not blink, as after its button was pressed.
Async<bool> tellToBlink(Vumo& bus, const ModuleIdentifier& module) {
    const auto type = module.presumedType();
    if (isBitSetIdentifyCompatible(type)) {
        co_await bus.writeBit(true, MemoryType::Ram, module, memory::startIdentifying);
    } else {
        co_await bus.writeParameter(memory::startIdentifyingWord, module, memory::startIdentifying.parameter,
                                    MemoryType::Ram);
    }
    if (type != KnownDeviceType::qx3) {
        co_return true;
    }
    co_return (co_await bus.readBit(module, memory::isIdentifying)).value_or(true);
}

Async<std::optional<FunctionTestError>> startFunctionTest(Vumo& bus, const ModuleIdentifier& module) {
    const auto isOnFire = co_await bus.readBit(module, memory::locationOf(PrimaryStatusBit::fireState));
    if (!isOnFire.has_value()) {
        co_return FunctionTestError::failedToStart;
    }
    if (*isOnFire) {
        co_return FunctionTestError::onFire;
    }
    const auto written = co_await bus.writeBit(true, MemoryType::Ram, module, memory::runFunctionTest);
    if (!written.has_value()) {
        co_return FunctionTestError::failedToStart;
    }
    if (*written) {
        co_return std::nullopt;
    }
    // The module answered with the command bit clear: it refused the command, or took it and cleared the bit before
    // it answered. Only a test that runs tells the two apart.
    const auto isTesting = co_await bus.readBit(module, memory::locationOf(PrimaryStatusBit::functionTest));
    co_return readsTrue(isTesting) ? std::nullopt : std::optional(FunctionTestError::failedToStart);
}

} // namespace

Async<> resetDetectorIfSmoky(Vumo& bus, ModuleIdentifier module) {
    if (readsTrue(co_await bus.readBit(module, memory::locationOf(PrimaryStatusBit::sdSmokeDetected)))) {
        co_await bus.writeBit(true, MemoryType::Ram, module, memory::resetSmokeDetector);
    }
}

Async<> perform(Turn& turn, SetDamperFunctionRequest request) {
    const auto wasTaken = co_await turn.bus()->writePartialParameter(bus::option_number(request.damperFunction),
                                                                     request.moduleIdentifier, memory::damperFunction);
    turn.send(SetDamperFunctionResponse{turn.requestId(), wasTaken});
}

Async<> perform(Turn& turn, IdentifyRequest request) {
    while (!turn.isOutranked() && !turn.queue().firstIs<IdentifyRequest>()) {
        if (!co_await tellToBlink(*turn.bus(), request.moduleIdentifier)) {
            break;
        }
        co_await turn.restUntil(SteadyClock::now() + identifyPeriod);
    }
    turn.send(StoppedIdentifyingResponse{request.searchResultId});
}

Async<> perform(Turn& turn, StopReversedIdentifyingRequest request) {
    co_await turn.bus()->writeBit(false, MemoryType::Ram, request.moduleIdentifier, memory::reversedIdentifying);
    turn.send(StoppedReversedIdentifyingResponse{turn.requestId()});
}

Async<> perform(Turn& turn, ResetSmokeDetectorRequest request) {
    co_await resetDetectorIfSmoky(*turn.bus(), request.moduleIdentifier);
    turn.send(ResetSmokeDetectorResponse{turn.requestId()});
}

Async<> perform(Turn& turn, FunctionTestRequest request, FunctionTestStarts& starts) {
    if (const auto error = co_await startFunctionTest(*turn.bus(), request.moduleIdentifier)) {
        turn.send(FailedFunctionTestResponse{request.searchResultId, *error});
    } else {
        starts.note(request.searchResultId);
    }
}

} // namespace vumo::field::operations
