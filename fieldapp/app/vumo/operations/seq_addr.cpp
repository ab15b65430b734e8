#include "bus/self_changing_words.hpp"
#include "fieldapp/app/vumo/addresses.hpp"
#include "fieldapp/app/vumo/operations/module_memory.hpp"
#include "fieldapp/app/vumo/operations/operations.hpp"

namespace vumo::field::operations {
namespace {

using namespace std::chrono_literals;

/// However much else there is to do, the next address is offered this often.
constexpr auto offerPeriod = 500ms;
constexpr auto confirmationPeriod = 1s;
constexpr int confirmationWrites = 3;
/// So often the offered address is asked again, in case a module took it without a clean answer to the offer.
constexpr auto freeCheckPeriod = 1s;
/// So often the address given out last is asked again, since a module that was silent when it was offered may answer
/// there as well, and the row then shows both.
constexpr auto lastGivenOutPeriod = 1s;
/// Over a serial adapter, how long nothing may answer on the line before a silent free address is taken as a reason
/// to ask the line. While the line is known to be silent, it is asked at every check, so that the screen goes back
/// about a second after the short has ended.
constexpr auto quietBeforeLineProbe = 3s;

/// The older damper modules do not blink by themselves when they have taken an address.
bool needsConfirmation(const BusResult<DeviceRecord>& device) {
    if (!device) {
        return device.error() == VumoCommunicationError::doubleAddressing;
    }
    return device->deviceType == KnownDeviceType::qx1 || device->deviceType == KnownDeviceType::qx2;
}

/// One run: offers the next address until a module whose button is pressed takes it. After each module it asks at
/// the earlier addresses again, since the installer may have pressed the same button twice.
class SeqAddrRun {
public:
    SeqAddrRun(Turn& turn, Address first) : turn_(turn), next_(first), line_(turn.bus()->lineAnsweredAtOpening()) {}

    Async<> run() {
        while (next_) {
            co_await sleepFor(0s);
            if (turn_.isOutranked()) {
                break;
            }
            if (turn_.queue().firstIs<UpdateSeqAddrRequest>()) {
                next_ = turn_.queue().removeRequests<UpdateSeqAddrRequest>().back().address;
            }
            co_await step();
        }
    }

private:
    struct Confirmation {
        Address address;
        int writesLeft = 0;
        SteadyClock::time_point lastWrite;
        /// Why the module is not known to hold the confirmation; none once it was seen to hold it.
        std::optional<VumoCommunicationError> unconfirmed;
    };

    Async<> step() {
        const auto now = SteadyClock::now();
        if (now - lastOffer_ >= offerPeriod) {
            return offer();
        }
        if (confirmation_.writesLeft > 0 && now - confirmation_.lastWrite >= confirmationPeriod) {
            return confirmAgain();
        }
        if (toRecheck_.empty() && !givenOut_.empty() && now - lastGivenOutAsked_ >= lastGivenOutPeriod) {
            lastGivenOutAsked_ = now;
            toRecheck_.push_back(givenOut_.back());
        }
        // While the bus carries nothing, an earlier address would seem empty: its turn comes once the bus is back.
        return toRecheck_.empty() || busFault_ ? offer() : recheck();
    }

    Async<> offer() {
        const auto now = SteadyClock::now();
        lastOffer_ = now;
        const auto address = *next_;
        if (freeAddress_ != address || now - freeCheckedAt_ >= freeCheckPeriod) {
            const auto isTaken = co_await moduleExists(*turn_.bus(), ModuleIdentifier::at(address));
            // A garbled reply is an answer too; a failure that says nothing about the address is asked again, after a
            // pause where the way to the bus is lost, since nothing reaches the bus until it is back.
            if (!isTaken && isTaken.error() != VumoCommunicationError::invalidReply) {
                if (tellBusFault(isTaken.error()) && isLinkLost(isTaken.error())) {
                    co_await turn_.restUntil(now + offerPeriod);
                }
                co_return;
            }
            if (isTaken == true) {
                line_.heard(address);
            } else if (!isTaken) {
                line_.heardSomething();
            }
            // The address is offered all the same, since the module asked may only have been unplugged.
            const bool asksLine = isTaken == false && (busFault_ || line_.quietFor(quietBeforeLineProbe));
            if (!asksLine || co_await lineAnswers()) {
                tellBusFault(std::nullopt);
            }
            if (!isTaken || *isTaken) {
                const bool tookOffer = freeAddress_ == address && isOfferGarbled_;
                freeAddress_.reset();
                if (tookOffer) {
                    // It was free when last asked: a module took it, and its answer to the offer was lost.
                    co_await take(address);
                } else {
                    // A module that was silent when the address was first asked, or that has come on the bus since,
                    // holds it; no button was pressed.
                    next_ = nextSeqAddrAddress(address);
                    turn_.send(SeqAddrSkippedResponse{address});
                }
                co_return;
            }
            if (freeAddress_ != address) {
                isOfferGarbled_ = false;
            }
            freeAddress_ = address;
            freeCheckedAt_ = now;
        }
        const auto taken = co_await turn_.bus()->sendSeqAddrMessage(address);
        if (taken && *taken) {
            freeAddress_.reset();
            co_await take(address);
        } else if (!taken && mayHaveBeenTaken(taken.error())) {
            isOfferGarbled_ = true;
        }
    }

    /// Whether an offer that failed so may still have been taken: its answer may be garbled, or lost on its way back
    /// (a reply that came too late). Only silence, and a telegram that did not reach the bus or was never sent (a
    /// closed connection, a central unit whose address is not known), say that it was not.
    static bool mayHaveBeenTaken(VumoCommunicationError error) {
        using enum VumoCommunicationError;
        return error != silent && error != busShorted && error != failedSending && error != disconnected &&
               error != unknownCentralVumoAddr;
    }

    Async<bool> lineAnswers() {
        if (co_await line_.lineAnswers(*turn_.bus())) {
            co_return true;
        }
        tellBusFault(VumoCommunicationError::silent);
        co_return false;
    }

    /// A bus that is shorted, or that a telegram did not reach, carries no offer, and no module can take one; nor
    /// can it where the way to the bus is lost, as with the serial adapter pulled. Over a serial adapter `silent` says
    /// that nothing answers on the line. Tells whether the error is such a fault.
    bool tellBusFault(std::optional<VumoCommunicationError> error) {
        using enum VumoCommunicationError;
        const auto fault =
            error == busShorted || error == failedSending || error == silent || (error && isLinkLost(*error))
                ? error
                : std::nullopt;
        if (fault != busFault_) {
            busFault_ = fault;
            turn_.send(SeqAddrBusFaultResponse{fault});
        }
        return fault.has_value();
    }

    /// A module has taken the address.
    Async<> take(Address address) {
        std::erase(givenOut_, address);
        toRecheck_ = givenOut_;
        givenOut_.push_back(address);

        const auto device = co_await enquire(address);
        devices_[address] = device;
        if (device) {
            line_.heard(address);
        }
        std::optional<VumoCommunicationError> unconfirmed;
        if (needsConfirmation(device)) {
            confirmation_ = {.address = address, .writesLeft = confirmationWrites};
            co_await confirm();
            unconfirmed = confirmation_.unconfirmed;
        }
        next_ = nextSeqAddrAddress(address);
        lastGivenOutAsked_ = SteadyClock::now();
        const auto now = TimeStamp::clock::now();
        turn_.send(ModuleAddressedResponse{{address.group, address.station, device, now, now, now, unconfirmed}});
    }

    /// Writes the confirmation, and notes what the module then holds as far as it answered: the word, another word
    /// (`invalidValue`), or why that is not known. A write that got no answer may have been taken, so the word is read;
    /// when that fails too, a repeat leaves what an earlier answer showed that it holds, since it sent the same word,
    /// and on a shorted bus, which carried it to no module, also what an earlier answer showed that it does not.
    Async<> confirm() {
        confirmation_.lastWrite = SteadyClock::now();
        const bool isFirst = confirmation_.writesLeft-- == confirmationWrites;
        auto& bus = *turn_.bus();
        const auto module = ModuleIdentifier::at(confirmation_.address);
        const auto parameter = memory::startIdentifying.parameter;
        auto held = co_await bus.writeParameterEcho(memory::startIdentifyingWord, module, parameter);
        const auto writeError = held ? std::nullopt : std::optional(held.error());
        if (!held) {
            held = co_await bus.readParameter(module, parameter, MemoryType::Eeprom);
        }
        if (held) {
            confirmation_.unconfirmed =
                bus::holds_as_written(bus::UnitKind::Module, bus::MemType::Eeprom,
                                      static_cast<bus::ParamNumber>(parameter), memory::startIdentifyingWord, *held)
                    ? std::nullopt
                    : std::optional(VumoCommunicationError::invalidValue);
        } else if (isFirst || (confirmation_.unconfirmed && writeError != VumoCommunicationError::busShorted)) {
            confirmation_.unconfirmed = writeError;
        }
    }

    /// The row says what the module holds after its last write.
    Async<> confirmAgain() {
        const auto before = confirmation_.unconfirmed;
        co_await confirm();
        if (confirmation_.unconfirmed != before) {
            turn_.send(SeqAddrConfirmationResponse{confirmation_.address, confirmation_.unconfirmed});
        }
    }

    Async<> recheck() {
        const auto address = toRecheck_.back();
        const auto module = ModuleIdentifier::at(address);
        const auto raw = co_await turn_.bus()->rawExtendedTypeEnquiry(module);
        if (raw) {
            line_.heard(address);
        } else if (raw.error() == VumoCommunicationError::silent && !co_await lineAnswers()) {
            // Over a serial adapter a shorted bus is silent too, which would say that the module is gone.
            co_return;
        }
        toRecheck_.pop_back();

        // A plain reply lacks variant and option, which are slow to read and still hold if the type is the same.
        auto& device = devices_[address];
        if (!raw) {
            device = std::unexpected(raw.error());
        } else if (const auto* extended = std::get_if<ExtendedTypeEnquiryParts>(&*raw)) {
            device = deviceRecordOf(*extended);
        } else if (!device || device->deviceType != std::get<TypeEnquiryParts>(*raw).deviceType) {
            device = co_await enquire(address);
        }
        turn_.send(SeqAddrSearchResponse{module, device});
    }

    Async<BusResult<DeviceRecord>> enquire(Address address) {
        const auto parts = co_await turn_.bus()->extendedTypeEnquiry(ModuleIdentifier::at(address));
        co_return parts ? BusResult<DeviceRecord>(deviceRecordOf(*parts)) : std::unexpected(parts.error());
    }

    Turn& turn_;
    std::optional<Address> next_;
    /// Where no module answered when it was asked. Only such an address is offered, so that no module takes an
    /// address that another already has.
    std::optional<Address> freeAddress_;
    SteadyClock::time_point freeCheckedAt_;
    /// Whether an offer of `freeAddress_` had an answer that could not be read, as a module that takes it gives when
    /// its reply is garbled, comes too late, or another answers with it.
    bool isOfferGarbled_ = false;
    std::optional<VumoCommunicationError> busFault_;
    SerialLineProbe line_;
    SteadyClock::time_point lastOffer_ = SteadyClock::now();
    Confirmation confirmation_;
    /// Both have the newest address last.
    std::vector<Address> givenOut_;
    std::vector<Address> toRecheck_;
    SteadyClock::time_point lastGivenOutAsked_;
    std::map<Address, BusResult<DeviceRecord>> devices_;
};

} // namespace

Async<> perform(Turn& turn, SeqAddrRequest request) {
    SeqAddrRun addressing(turn, request.address);
    co_await addressing.run();
    turn.send(SeqAddrFinishedResponse{});
}

} // namespace vumo::field::operations
