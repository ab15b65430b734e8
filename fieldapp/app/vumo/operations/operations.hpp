#pragma once

#include "fieldapp/app/vumo/operations/function_test_starts.hpp"
#include "fieldapp/app/vumo/worker/turn.hpp"

/// What the bus worker does for each request. Bus errors travel in the responses; none ends the worker.
namespace vumo::field::operations {

// search.cpp, seq_addr.cpp: an outranked run ends, and is not taken up again.

Async<> perform(Turn& turn, SearchRequest request);
Async<> perform(Turn& turn, SeqAddrRequest request);

// module_reads.cpp: an outranked reading queues what is left of it.

Async<> perform(Turn& turn, ReadParamFieldRequest request);
Async<> perform(Turn& turn, RefreshSearchResultRequest request);
Async<> perform(Turn& turn, FunctionTestStatusRequest request, const FunctionTestStarts& starts);
Async<> perform(Turn& turn, StatusBitUpdatingRequest request);

// module_commands.cpp

Async<> perform(Turn& turn, SetDamperFunctionRequest request);
Async<> perform(Turn& turn, IdentifyRequest request);
Async<> perform(Turn& turn, StopReversedIdentifyingRequest request);
Async<> perform(Turn& turn, ResetSmokeDetectorRequest request);
Async<> perform(Turn& turn, FunctionTestRequest request, FunctionTestStarts& starts);

// address_change.cpp

Async<> perform(Turn& turn, ModuleExistsRequest request);
Async<> perform(Turn& turn, ModifyAddressRequest request);

// bus_commands.cpp: these run to their ends.

Async<> perform(Turn& turn, StartGlobalFunctionTestRequest request);
Async<> perform(Turn& turn, ResetAllDetectorsRequest request);
/// Sets every damper module and then, if asked to, the central unit. Stops at the first failure, and before writing
/// anything when a damper module that the search found does not answer.
Async<> setWatchdogs(Turn& turn, const SetWatchdogRequest& request, bool withCentralUnit);

// queue_edits.cpp: whatever these stop has already given way to them, so only the queue is left to change.

Async<> perform(Turn& turn, ClearSearchResultDependantRequests request);
Async<> perform(Turn& turn, StopSearchRequest request);
Async<> perform(Turn& turn, StopSeqAddrRequest request);
Async<> perform(Turn& turn, UpdateSeqAddrRequest request);
Async<> perform(Turn& turn, CloseAllDffsRequest request);
Async<> perform(Turn& turn, CloseDffRequest request);
Async<> perform(Turn& turn, StopReadingParamFieldRequest request);
Async<> perform(Turn& turn, StopIdentifyingRequest request);
Async<> perform(Turn& turn, StopStatusBitUpdatingRequest request);
Async<> perform(Turn& turn, UpdateStatusBitUpdatingRequest request);

// Shared among them.

/// The bits that the module's presumed type has; a type without any causes no traffic.
Async<StatusBits> readStatusBits(Vumo& bus, ModuleIdentifier module);

/// None when the module's presumed type lacks the field, and for `fwVersion`, which is not in its memory.
Async<std::optional<BusResult<std::string>>> readParameterField(Vumo& bus, ModuleIdentifier module,
                                                                ParameterField field);

/// A module ignores its group until this bit is set. One that had it clear is put into group 0, where it was found.
Async<BusResult<bool>> ensureGroupBitSet(Vumo& bus, ModuleIdentifier module);
/// True also when several modules answer.
Async<BusResult<bool>> moduleExists(Vumo& bus, ModuleIdentifier module);
/// The type that answers at the module's address where it is another than the one presumed; none also where the
/// enquiry fails. Another module may have been put in the place of the one found, and a command by the row's type
/// would write to it what is meant for another kind of module, so nothing is written to it.
Async<std::optional<VumoDeviceType>> otherTypeAnswering(Vumo& bus, const ModuleIdentifier& module);

/// Over a serial adapter no central unit reports a short: a shorted bus is silent, as a free address is. So where no
/// module answers, the line is asked whether anything on it answers at all: the adapter's echo (without one, the
/// modules answer that probe), or else the module that answered last in this run. Once the probe has been answered, or
/// while that module is known, silence of both means that the bus carries no telegram. On a real line every probe
/// takes the time of an address, so a caller asks only once the line has been quiet for a while.
class SerialLineProbe {
public:
    /// `answeredBefore` where the probe of the line is known to have been answered before the run.
    explicit SerialLineProbe(bool answeredBefore = false) : echoHeard_(answeredBefore) {}

    /// A module answered there.
    void heard(Address address) {
        answeredLast_ = address;
        heardSomething();
    }
    /// Something answered on the line, if only with a reply that could not be read.
    void heardSomething() { heardAt_ = SteadyClock::now(); }
    /// Whether anything answered on the line, a probe included, within so long; never before anything did.
    bool heardWithin(SteadyClock::duration span) const { return heardAt_ && SteadyClock::now() - *heardAt_ < span; }
    /// Whether the line has been quiet for so long: nothing answered on it, and it was not asked, within that span. A
    /// probe that could not tell, as on a line on which nothing ever answered, is thus not sent again at once.
    bool quietFor(SteadyClock::duration span) const {
        return !heardWithin(span) && !(askedAt_ && SteadyClock::now() - *askedAt_ < span);
    }
    /// False only when nothing answers on a serial line that answered before; true over the network.
    Async<bool> lineAnswers(Vumo& bus);

private:
    /// Whether the probe of the line has been answered, by the adapter's echo or, without one, by modules.
    bool echoHeard_ = false;
    /// Where a module answered last during the run.
    std::optional<Address> answeredLast_;
    std::optional<SteadyClock::time_point> heardAt_;
    /// When the line was last asked.
    std::optional<SteadyClock::time_point> askedAt_;
};

/// What a reset of one detector found wrong, if anything.
struct DetectorResetFaults {
    /// What kept the detector from being reset, where it reported smoke or could not say.
    std::optional<DetectorNotReset> notReset;
    /// The module then held other commands than it was sent.
    std::optional<CommandsNotKept> notKept;
    /// The module's command word as read back after the command; none when it was not written or not read.
    std::optional<CommandWordRead> commandWord;
};

Async<DetectorResetFaults> resetDetectorIfSmoky(Turn& turn, ModuleIdentifier module);

inline DeviceRecord deviceRecordOf(const ExtendedTypeEnquiryParts& parts) {
    return {parts.deviceType, parts.option, parts.variant};
}

} // namespace vumo::field::operations
