#include "fieldapp/app/vumo/device_constants.hpp"
#include "fieldapp/app/vumo/operations/module_memory.hpp"
#include "fieldapp/app/vumo/operations/operations.hpp"

namespace vumo::field::operations {
namespace {

/// The constant status update spreads one round of its modules over this time, however many they are.
constexpr SteadyClock::duration statusRoundTime = std::chrono::seconds(1);
/// A twin that is quiet for a moment, while it restarts or misses a telegram, leaves one answer: the mark goes only
/// once one module alone has answered in this many rounds in a row, which take at least a round's time each.
constexpr int roundsToClearDoubleAddress = 3;

Async<StatusBits> readFlags(Vumo& bus, ModuleIdentifier module, bool withPrimary, bool withIdentifying) {
    std::vector<StatusBit> flags;
    std::vector<BitLocation> locations;
    if (withPrimary) {
        for (const auto flag : statusBitReadOrder) {
            flags.emplace_back(flag);
            locations.push_back(memory::locationOf(flag));
        }
    }
    if (withIdentifying) {
        flags.emplace_back(ExtendedStatusBit::isIdentifying);
        locations.push_back(memory::isIdentifying);
    }
    const auto values = co_await bus.readBits(module, locations);
    StatusBits bits;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        bits.emplace(flags[i], values[i]);
    }
    co_return bits;
}

template <class Item>
Item takeFront(std::vector<Item>& items) {
    auto front = std::move(items.front());
    items.erase(items.begin());
    return front;
}

/// A split request crosses off its parts as it does them, so what it holds is always what is left.
template <class Request>
bool givesWay(Turn& turn, Request& rest) {
    if (!turn.isOutranked()) {
        return false;
    }
    turn.queue().addOwn(rest);
    return true;
}

Async<> sendParameterField(Turn& turn, ModuleRow target, ParameterField field) {
    if (const auto value = co_await readParameterField(*turn.bus(), target.module, field)) {
        co_await turn.sendPart(ReadParameterFieldResponse{target.row, field, *value, target.module.presumedType()});
    }
}

} // namespace

Async<StatusBits> readStatusBits(Vumo& bus, ModuleIdentifier module) {
    const auto type = module.presumedType();
    return readFlags(bus, module, isStatusBitCompatible(type), isReversedIdentifyCompatible(type));
}

Async<std::optional<BusResult<std::string>>> readParameterField(Vumo& bus, ModuleIdentifier module,
                                                                ParameterField field) {
    const auto type = module.presumedType();
    if (!moduleSupportsParamField(type, field)) {
        co_return std::nullopt;
    }
    switch (field) {
    case ParameterField::watchdog:
        co_return watchdogValueToSeconds(co_await bus.readPartialParameter(module, memory::watchdog), type);
    case ParameterField::moduleId:
        co_return co_await bus.readText(module, memory::moduleId);
    case ParameterField::centralId:
        co_return co_await bus.readText(module, memory::centralId);
    case ParameterField::plc:
        co_return co_await bus.readText(module, plcStringLocation);
    case ParameterField::serialNumber:
        co_return co_await bus.readText(module, memory::serialNumber);
    case ParameterField::fwVersion:
        break;
    }
    co_return std::nullopt;
}

Async<> perform(Turn& turn, ReadParamFieldRequest request) {
    while (!request.modules.empty() && !givesWay(turn, request)) {
        co_await sendParameterField(turn, takeFront(request.modules), request.parameterField);
    }
}

Async<> perform(Turn& turn, RefreshSearchResultRequest request) {
    if (std::exchange(request.runEnquiry, false)) {
        const auto parts = co_await turn.bus()->extendedTypeEnquiry(request.moduleIdentifier);
        co_await turn.sendPart(EnquiryResponse{parts, request.searchResultId});
        if (failedWith(parts, VumoCommunicationError::doubleAddressing)) {
            co_return;
        }
        // The row is read by the type of the module that now answers there: one that the search found double-addressed,
        // or another module put in its place while it was silent or its enquiry failed.
        if (parts) {
            request.moduleIdentifier = request.moduleIdentifier.presuming({parts->deviceType, parts->version});
        }
    }
    const ModuleRow target{request.moduleIdentifier, request.searchResultId};
    while (!request.parameterFields.empty()) {
        if (givesWay(turn, request)) {
            co_return;
        }
        co_await sendParameterField(turn, target, takeFront(request.parameterFields));
    }
    if (request.withStatusBits && isStatusBitCompatible(target.module.presumedType()) && !givesWay(turn, request)) {
        co_await turn.sendPart(
            StatusBitUpdateResponse{.searchResultId = target.row,
                                    .statusBits = co_await readStatusBits(*turn.bus(), target.module),
                                    .answersRefresh = true});
    }
}

Async<> perform(Turn& turn, FunctionTestStatusRequest request, const FunctionTestStarts& starts) {
    while (!request.modules.empty()) {
        if (givesWay(turn, request)) {
            co_return;
        }
        const auto target = takeFront(request.modules);
        const bool canEndTest = !starts.isTooEarlyToTell(target.row);
        auto bits = co_await readFlags(*turn.bus(), target.module, true, false);
        co_await turn.sendPart(StatusBitUpdateResponse{
            .searchResultId = target.row, .statusBits = std::move(bits), .answersFunctionTestPoll = canEndTest});
    }
    turn.send(FunctionTestStatusFinishedResponse{});
}

Async<> perform(Turn& turn, StatusBitUpdatingRequest request) {
    const auto& modules = request.modules;
    const auto& doubleAddressed = request.doubleAddressed;
    const auto& enquiryFailed = request.enquiryFailed;
    const auto count = modules.size() + doubleAddressed.size() + enquiryFailed.size();
    auto& next = request.startIndex;
    while (count > 0 && !turn.isOutranked()) {
        if (next >= count) {
            next = 0;
        }
        const auto slotEnd = SteadyClock::now() + statusRoundTime / static_cast<std::ptrdiff_t>(count);
        if (const auto index = next++; index < modules.size()) {
            const auto& target = modules[index];
            turn.send(StatusBitUpdateResponse{target.row, co_await readStatusBits(*turn.bus(), target.module)});
        } else if (index >= modules.size() + doubleAddressed.size()) {
            // A clean answer to the plain type enquiry lets the row be read again as a whole, which its refresh does.
            const auto& target = enquiryFailed[index - modules.size() - doubleAddressed.size()];
            if ((co_await turn.bus()->enquiry(target.module)).has_value()) {
                turn.send(AnsweredEnquiryResponse{target.row});
            }
        } else {
            // The plain type enquiry is the least that tells one answer from two, whatever the module's type.
            const auto& target = doubleAddressed[index - modules.size()];
            const auto answer = co_await turn.bus()->enquiry(target.module);
            const bool alone = answer.has_value();
            auto& rounds = request.roundsAnsweredAlone[target.row];
            rounds = alone ? rounds + 1 : 0;
            // Where nothing answers any longer (both modules pulled, or a free address whose reply was garbled once),
            // the row is told so, as many rounds in a row, and is then asked as a row whose enquiry failed.
            auto& silent = request.roundsSilent[target.row];
            silent = failedWith(answer, VumoCommunicationError::silent) ? silent + 1 : 0;
            if (silent == roundsToClearDoubleAddress) {
                silent = 0;
                turn.send(EnquiryResponse{std::unexpected(answer.error()), target.row});
            }
            // Counted afresh once told, so that a refresh which then fails to confirm it is followed by another.
            if (rounds == roundsToClearDoubleAddress) {
                rounds = 0;
                turn.send(AnsweredAloneResponse{target.row});
            }
        }
        co_await turn.restUntil(slotEnd);
    }
    if (count > 0 && !turn.queue().firstIs<StatusBitUpdatingRequest>()) {
        turn.queue().addOwn(std::move(request));
    }
}

} // namespace vumo::field::operations
