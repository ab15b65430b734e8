#include "fieldapp/app/vumo/operations/operations.hpp"

namespace vumo::field::operations {

Async<> perform(Turn& turn, ClearSearchResultDependantRequests) {
    // The controller waits for the answers to these.
    for (const auto& [id, body] : turn.queue().removeSearchResultDependant()) {
        if (const auto* move = std::get_if<ModifyAddressRequest>(&body)) {
            turn.send(ModifyAddressResponse{.request = id,
                                            .moduleIdentifier = move->moduleIdentifier,
                                            .searchResultId = move->searchResultId,
                                            .error = VumoCommunicationError::disconnected,
                                            .meantWords = move->meantWords,
                                            .startedAt = move->moduleIdentifier.address()});
        } else if (const auto* stop = std::get_if<StopReversedIdentifyingRequest>(&body)) {
            turn.send(StoppedReversedIdentifyingResponse{id, std::unexpected(VumoCommunicationError::disconnected),
                                                         stop->moduleIdentifier.address()});
        } else if (const auto* test = std::get_if<FunctionTestRequest>(&body)) {
            turn.send(FunctionTestStartResponse{id, test->searchResultId});
        } else if (std::holds_alternative<CloseAllDffsRequest>(body)) {
            turn.send(CloseAllDffsFinishedResponse{});
        }
    }
    co_return;
}

Async<> perform(Turn& turn, StopSearchRequest) {
    // A search that never ran cannot report its own end, and the controller would wait for ever.
    if (!turn.queue().removeRequests<SearchRequest>().empty()) {
        turn.send(FinishedSearchingResponse{});
    }
    co_return;
}

Async<> perform(Turn& turn, StopSeqAddrRequest) {
    turn.queue().removeRequests<SeqAddrRequest>();
    turn.queue().removeRequests<UpdateSeqAddrRequest>();
    turn.send(SeqAddrFinishedResponse{});
    co_return;
}

/// A run takes its updates from the queue itself, and a queued run outranks them and so starts first. An update
/// that gets a turn of its own has therefore missed its run.
Async<> perform(Turn&, UpdateSeqAddrRequest) {
    co_return;
}

Async<> perform(Turn& turn, CloseAllDffsRequest) {
    for (const auto& dropped : turn.queue().removeRequests<OpenDffRequest>()) {
        turn.send(DffClosedResponse{dropped.dffId});
    }
    turn.send(CloseAllDffsFinishedResponse{});
    co_return;
}

/// A form that is open is closed by the hand-over, which takes these requests from the queue itself.
Async<> perform(Turn& turn, CloseDffRequest request) {
    const auto isSameForm = [&](const OpenDffRequest& open) { return open.dffId == request.dffId; };
    if (!turn.queue().removeRequests<OpenDffRequest>(isSameForm).empty()) {
        turn.send(DffClosedResponse{request.dffId});
    }
    co_return;
}

Async<> perform(Turn& turn, StopReadingParamFieldRequest request) {
    turn.queue().removeRequests<ReadParamFieldRequest>(
        [&](const ReadParamFieldRequest& read) { return read.parameterField == request.parameterField; });
    co_return;
}

Async<> perform(Turn& turn, StopIdentifyingRequest) {
    for (const auto& dropped : turn.queue().removeRequests<IdentifyRequest>()) {
        turn.send(StoppedIdentifyingResponse{dropped.searchResultId});
    }
    co_return;
}

Async<> perform(Turn& turn, StopStatusBitUpdatingRequest) {
    turn.queue().removeRequests<StatusBitUpdatingRequest>();
    co_return;
}

Async<> perform(Turn& turn, UpdateStatusBitUpdatingRequest request) {
    const auto replaced = turn.queue().removeRequests<StatusBitUpdatingRequest>();
    turn.queue().addOwn(StatusBitUpdatingRequest{.modules = std::move(request.modules),
                                                 .doubleAddressed = std::move(request.doubleAddressed),
                                                 .enquiryFailed = std::move(request.enquiryFailed),
                                                 .startIndex = replaced.empty() ? 0 : replaced.back().startIndex});
    co_return;
}

} // namespace vumo::field::operations
