#include "bus/self_changing_words.hpp"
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

/// What setting a command bit that clears itself did to the module's command word.
struct CommandWrite {
    /// The command's own bit in the answer, as `writeBit` gives it; an error when the bus failed at any step.
    BusResult<bool> bit;
    /// The word's other bits do not hold what they held before, as after a wrong store.
    std::optional<CommandsNotKept> notKept;
    /// The word as read back after the write; none when the bus failed first.
    std::optional<CommandWordRead> readBack;
};

/// The answer to a bit write gives only that bit, so the whole word is read before and after.
Async<CommandWrite> writeCommand(Turn& turn, const ModuleIdentifier& module, BitLocation command) {
    auto& bus = *turn.bus();
    const auto before = co_await bus.readParameter(module, command.parameter, MemoryType::Ram);
    if (!before) {
        co_return CommandWrite{.bit = std::unexpected(before.error())};
    }
    auto bit = co_await bus.writeBit(true, MemoryType::Ram, module, command);
    if (!bit) {
        co_return CommandWrite{.bit = std::move(bit)};
    }
    const auto held = co_await bus.readParameter(module, command.parameter, MemoryType::Ram);
    if (!held) {
        co_return CommandWrite{.bit = std::unexpected(held.error())};
    }
    const auto sent = bus::with_bit(*before, command.bit, true);
    const auto parameter = static_cast<bus::ParamNumber>(command.parameter);
    // Only the bits that the module keeps are named: the others clear themselves once taken.
    const auto kept = bus::self_changing_word(bus::UnitKind::Module, bus::MemType::Ram, parameter, sent)->kept;
    const CommandWordRead readBack{.module = module.address(), .held = static_cast<bus::Word>(*held & kept)};
    if (bus::holds_as_written(bus::UnitKind::Module, bus::MemType::Ram, parameter, sent, *held)) {
        co_return CommandWrite{.bit = std::move(bit), .readBack = readBack};
    }
    const CommandsNotKept found{
        .module = module.address(), .sent = static_cast<bus::Word>(sent & kept), .held = readBack.held};
    co_return CommandWrite{.bit = std::move(bit), .notKept = found, .readBack = readBack};
}

/// Tells the controller what the module's command word held after the command, found wrong or not.
void reportCommandWord(Turn& turn, const std::optional<CommandWordRead>& readBack,
                       const std::optional<CommandsNotKept>& notKept) {
    if (readBack) {
        turn.send(CommandsNotKeptResponse{.found = notKept ? std::vector{*notKept} : std::vector<CommandsNotKept>{},
                                          .checked = {*readBack}});
    }
}

Async<std::optional<FunctionTestError>> startFunctionTest(Turn& turn, const ModuleIdentifier& module) {
    auto& bus = *turn.bus();
    const auto isOnFire = co_await bus.readBit(module, memory::locationOf(PrimaryStatusBit::fireState));
    if (!isOnFire.has_value()) {
        co_return FunctionTestError::failedToStart;
    }
    if (*isOnFire) {
        co_return FunctionTestError::onFire;
    }
    const auto written = co_await writeCommand(turn, module, memory::runFunctionTest);
    reportCommandWord(turn, written.readBack, written.notKept);
    if (!written.bit.has_value()) {
        co_return FunctionTestError::failedToStart;
    }
    if (written.notKept) {
        co_return FunctionTestError::commandsNotKept;
    }
    if (*written.bit) {
        co_return std::nullopt;
    }
    // The module answered with the command bit clear: it refused the command, or took it and cleared the bit before
    // it answered. Only a test that runs tells the two apart.
    const auto isTesting = co_await bus.readBit(module, memory::locationOf(PrimaryStatusBit::functionTest));
    co_return readsTrue(isTesting) ? std::nullopt : std::optional(FunctionTestError::failedToStart);
}

} // namespace

Async<std::optional<VumoDeviceType>> otherTypeAnswering(Vumo& bus, const ModuleIdentifier& module) {
    const auto presumed = module.presumedType();
    if (!presumed) {
        co_return std::nullopt;
    }
    const auto reply = co_await bus.enquiry(module);
    const auto parts = reply ? parseTypeEnquiry(*reply) : std::nullopt;
    co_return parts && parts->deviceType != *presumed ? std::optional(parts->deviceType) : std::nullopt;
}

Async<DetectorResetFaults> resetDetectorIfSmoky(Turn& turn, ModuleIdentifier module) {
    auto& bus = *turn.bus();
    const auto smoke = memory::locationOf(PrimaryStatusBit::sdSmokeDetected);
    const auto notReset = [&module](VumoCommunicationError error) {
        return DetectorResetFaults{.notReset = DetectorNotReset{module.address(), error}};
    };
    const auto hadSmoke = co_await bus.readBit(module, smoke);
    if (!hadSmoke.has_value()) {
        co_return notReset(hadSmoke.error());
    }
    if (!*hadSmoke) {
        co_return DetectorResetFaults{};
    }
    const auto written = co_await writeCommand(turn, module, memory::resetSmokeDetector);
    if (!written.bit.has_value()) {
        co_return notReset(written.bit.error());
    }
    DetectorResetFaults faults{.notKept = written.notKept, .commandWord = written.readBack};
    if (*written.bit) {
        co_return faults;
    }
    // As with a function test, the command bit clear in the answer is a refusal or a command already taken: only the
    // detector tells the two apart.
    const auto hasSmoke = co_await bus.readBit(module, smoke);
    if (!hasSmoke.has_value()) {
        faults.notReset = DetectorNotReset{module.address(), hasSmoke.error()};
    } else if (*hasSmoke) {
        faults.notReset = DetectorNotReset{module.address(), VumoCommunicationError::invalidValue};
    }
    co_return faults;
}

Async<> perform(Turn& turn, SetDamperFunctionRequest request) {
    // The option bits mean another thing to another type of module.
    if (auto otherType = co_await otherTypeAnswering(*turn.bus(), request.moduleIdentifier)) {
        turn.send(SetDamperFunctionResponse{turn.requestId(), std::unexpected(VumoCommunicationError::invalidValue),
                                            std::move(otherType), request.moduleIdentifier.address()});
        co_return;
    }
    const auto wasTaken = co_await turn.bus()->writePartialParameter(bus::option_number(request.damperFunction),
                                                                     request.moduleIdentifier, memory::damperFunction);
    turn.send(SetDamperFunctionResponse{turn.requestId(), wasTaken});
}

Async<> perform(Turn& turn, IdentifyRequest request) {
    // Another type is told to blink by another word.
    if (auto otherType = co_await otherTypeAnswering(*turn.bus(), request.moduleIdentifier)) {
        turn.send(StoppedIdentifyingResponse{request.searchResultId, std::move(otherType)});
        co_return;
    }
    while (!turn.isOutranked() && !turn.queue().firstIs<IdentifyRequest>()) {
        if (!co_await tellToBlink(*turn.bus(), request.moduleIdentifier)) {
            break;
        }
        co_await turn.restUntil(SteadyClock::now() + identifyPeriod);
    }
    turn.send(StoppedIdentifyingResponse{request.searchResultId});
}

Async<> perform(Turn& turn, StopReversedIdentifyingRequest request) {
    // The bit is the blink of a QX3 alone.
    const auto address = request.moduleIdentifier.address();
    if (auto otherType = co_await otherTypeAnswering(*turn.bus(), request.moduleIdentifier)) {
        turn.send(StoppedReversedIdentifyingResponse{
            turn.requestId(), std::unexpected(VumoCommunicationError::invalidValue), address, std::move(otherType)});
        co_return;
    }
    const auto isIdentifying =
        co_await turn.bus()->writeBit(false, MemoryType::Ram, request.moduleIdentifier, memory::reversedIdentifying);
    turn.send(StoppedReversedIdentifyingResponse{
        turn.requestId(), isIdentifying ? BusResult<bool>(!*isIdentifying) : std::unexpected(isIdentifying.error()),
        address});
}

Async<> perform(Turn& turn, ResetSmokeDetectorRequest request) {
    if (auto otherType = co_await otherTypeAnswering(*turn.bus(), request.moduleIdentifier)) {
        turn.send(ResetSmokeDetectorResponse{turn.requestId(), std::nullopt, request.moduleIdentifier.address(),
                                             std::move(otherType)});
        co_return;
    }
    const auto faults = co_await resetDetectorIfSmoky(turn, request.moduleIdentifier);
    reportCommandWord(turn, faults.commandWord, faults.notKept);
    turn.send(ResetSmokeDetectorResponse{turn.requestId(), faults.notReset, request.moduleIdentifier.address()});
}

Async<> perform(Turn& turn, FunctionTestRequest request, FunctionTestStarts& starts) {
    if (auto otherType = co_await otherTypeAnswering(*turn.bus(), request.moduleIdentifier)) {
        turn.send(
            FunctionTestStartResponse{turn.requestId(), request.searchResultId, std::nullopt, std::move(otherType)});
        co_return;
    }
    const auto error = co_await startFunctionTest(turn, request.moduleIdentifier);
    if (!error) {
        starts.note(request.searchResultId);
    }
    turn.send(FunctionTestStartResponse{turn.requestId(), request.searchResultId, error});
}

} // namespace vumo::field::operations
