#include "fieldapp/app/vumo/addresses.hpp"
#include "fieldapp/app/vumo/device_constants.hpp"
#include "fieldapp/app/vumo/operations/operations.hpp"

namespace vumo::field::operations {
namespace {

Address nextSearchAddress(Address address, bool allGroupsEnabled) {
    if (address.station < allStationAddresses.back()) {
        return {address.group, address.station + 1};
    }
    const bool skipsLegacyGroups = address.group == 0 && !allGroupsEnabled;
    return {skipsLegacyGroups ? standardGroupAddresses[1] : address.group + 1, allStationAddresses.front()};
}

/// Over a serial adapter, how long the line may stay quiet during a search before a silent address is taken as a
/// reason to ask the line. Each probe takes about the time of an address, so this costs a few percent of the search.
constexpr std::chrono::seconds quietBeforeLineProbe{1};

/// These errors say nothing about the address, so going on would report every module as missing. A bus that is shorted,
/// or that a telegram did not reach, carries no module's answer either.
std::optional<ConnectionFailure> lostLink(VumoCommunicationError error, const VumoConnectionConfig& connection) {
    using enum VumoCommunicationError;
    if (error == vumoServerError) {
        return ConnectionFailure{ConnectionError::vumoServerError, error};
    }
    if (isLinkLost(error) || error == busShorted || error == failedSending) {
        return ConnectionFailure{connectionFailureOf(connection), error};
    }
    return std::nullopt;
}

Async<FoundSearchResult> readFoundModule(Vumo& bus, const SearchRequest& request, Address address,
                                         const ExtendedTypeEnquiryParts& parts) {
    const auto module = ModuleIdentifier::at(address, PresumedDevice{parts.deviceType, parts.version});
    if (!parts.flag && isGroupCompatible(parts.deviceType)) {
        co_await ensureGroupBitSet(bus, module);
    }
    FoundSearchResult found{
        .moduleIdentifier = module, .device = deviceRecordOf(parts), .plcVersion = parts.plcVersion};
    found.paramFields[ParameterField::fwVersion] = parts.version.toString();
    if (parts.serialNumber) {
        found.paramFields[ParameterField::serialNumber] = std::to_string(*parts.serialNumber);
    }
    for (const auto field : request.parameterFields) {
        if (isEnquiryField(field)) {
            continue;
        }
        if (const auto value = co_await readParameterField(bus, module, field)) {
            found.paramFields[field] = *value;
        }
    }
    if (request.withStatusBits) {
        found.statusBits = co_await readStatusBits(bus, module);
    }
    co_return found;
}

} // namespace

Async<> perform(Turn& turn, SearchRequest request) {
    FinishedSearchingResponse finished;
    SerialLineProbe line(turn.bus()->lineAnsweredAtOpening());
    // The first address after the last one at which the line was known to carry answers.
    Address blindFrom = request.start;
    // Whether the last address searched was silent, which over a serial adapter a shorted bus also gives.
    bool endsSilent = false;
    for (auto address = request.start; address <= request.end && !turn.isOutranked();
         address = nextSearchAddress(address, request.allGroupsEnabled)) {
        const auto bus = turn.bus();
        const auto module = ModuleIdentifier::at(address);
        const auto after = nextSearchAddress(address, request.allGroupsEnabled);
        const auto parts = co_await bus->extendedTypeEnquiry(module);
        finished.failure = parts ? std::nullopt : lostLink(parts.error(), bus->connectionConfig());
        if (finished.failure) {
            blindFrom = address;
            break;
        }
        endsSilent = !parts && parts.error() == VumoCommunicationError::silent;
        VumoLoopResponse response = SearchResultNotFoundResponse{module};
        if (parts) {
            line.heard(address);
            blindFrom = after;
            response = SearchResultFoundResponse{co_await readFoundModule(*bus, request, address, *parts)};
        } else if (parts.error() == VumoCommunicationError::doubleAddressing ||
                   parts.error() == VumoCommunicationError::invalidReply) {
            // A reply that cannot be read is an answer too, as two modules that answer at once give: the row is
            // marked, and asked until one module answers there cleanly. It says that the line carried something, but
            // such an address is no witness of the line later: a short's onset can garble the reply at a free one.
            line.heardSomething();
            blindFrom = after;
            response = SearchResultFoundResponse{DoubleAddressedSearchResult{module, TimeStamp::clock::now()}};
        } else if (endsSilent && line.quietFor(quietBeforeLineProbe)) {
            // A serial line that fell silent ends the search as a shorted bus does over the network, though only
            // once it has been quiet for a while: the silent addresses since it was last heard may hide modules.
            if (!co_await line.lineAnswers(*bus)) {
                finished.failure =
                    ConnectionFailure{connectionFailureOf(bus->connectionConfig()), VumoCommunicationError::silent};
                break;
            }
            if (line.heardWithin(quietBeforeLineProbe)) {
                blindFrom = after;
            }
        }
        co_await turn.sendPart(std::move(response));
    }
    // The line may have fallen silent since it was last asked.
    if (endsSilent && !finished.failure && !turn.isOutranked()) {
        const auto bus = turn.bus();
        if (!co_await line.lineAnswers(*bus)) {
            finished.failure =
                ConnectionFailure{connectionFailureOf(bus->connectionConfig()), VumoCommunicationError::silent};
            finished.reachedEnd = true;
        }
    }
    if (finished.failure) {
        finished.blindFrom = blindFrom;
    }
    turn.send(finished);
}

} // namespace vumo::field::operations
