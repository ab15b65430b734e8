#include "driver/channel/connection.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "bus/net/commands.hpp"
#include "bus/net/net_transport.hpp"
#include "bus/operations/module.hpp"
#include "bus/self_changing_words.hpp"
#include "bus/serial/serial_connection.hpp"
#include "driver/channel/blocking_loop.hpp"
#include "platform/serial/port_names.hpp"

namespace vumo::driver {
namespace {

using bus::BusUnit;
using bus::MemType;
using bus::ParamNumber;
using bus::Result;
using bus::UnitKind;
using bus::Word;
using std::chrono::milliseconds;

/// The kinds of the units that have been asked what they are, by bus address, so that each is asked once. A write that
/// may move or restart a unit forgets them all, and so does a failed link, since another unit may answer then.
class TKnownKinds {
public:
    void Remember(BusUnit unit, UnitKind kind) { FKinds.insert_or_assign(unit, kind); }
    void Forget(BusUnit unit) { FKinds.erase(unit); }
    void ForgetAll() { FKinds.clear(); }

    [[nodiscard]] std::optional<UnitKind> Of(BusUnit unit) const {
        const auto known = FKinds.find(unit);
        return known == FKinds.end() ? std::nullopt : std::optional{known->second};
    }

    /// Forgets what the operation's failure, if any, says may no longer hold: a port or link that failed may come back
    /// to other units, and a silent unit may be exchanged.
    template <class Value>
    void After(BusUnit unit, const Result<Value>& result) {
        if (result) {
            return;
        }
        if (IsLinkFailure(result.error()) || result.error() == bus::ErrorKind::FailedSending) {
            ForgetAll();
        } else if (result.error() == bus::ErrorKind::Silent) {
            Forget(unit);
        }
    }

    /// Forgets every kind after a write to a unit's address words or a restart, which may leave another unit, or a
    /// unit set up anew, at an address.
    void AfterWriting(MemType memory, ParamNumber parameter, Word value) {
        const bool addressWord = memory == MemType::Eeprom && (parameter == 0 || parameter == 1);
        if (addressWord || bus::stores_nothing(memory, parameter, value)) {
            ForgetAll();
        }
    }

private:
    std::map<BusUnit, UnitKind> FKinds;
};

/// What kind of unit gave `reply` to an enquiry.
UnitKind KindOf(const std::string& reply) {
    const auto identity = bus::parse_plc_version(reply);
    return identity ? bus::unit_kind_of(identity->device_type.code()) : UnitKind::Module;
}

/// What kind of unit answers at `unit`, asking it only where it has not been asked yet.
Result<UnitKind> KindAt(TConnection& connection, TKnownKinds& known, BusUnit unit) {
    if (const auto kind = known.Of(unit)) {
        return *kind;
    }
    const auto reply = connection.Enquire(unit);
    if (!reply) {
        return bus::fail(reply.error());
    }
    const auto kind = KindOf(*reply);
    known.Remember(unit, kind);
    return kind;
}

/// Whether every kind of unit judges the word alike, so that the unit need not be asked what it is.
bool JudgedAlike(MemType memory, ParamNumber parameter, Word written, Word held, std::optional<Word> before,
                 bus::Held as) {
    if (!bus::has_rules(parameter)) {
        return true;
    }
    return std::ranges::all_of(bus::unit_kinds, [&](UnitKind by) {
        return bus::holds_as_written(by, memory, parameter, written, held, before, as) ==
               bus::holds_as_written(UnitKind::Module, memory, parameter, written, held, before, as);
    });
}

/// Whether a unit of the kind, or a module where it is not known, took the word.
Result<void> Judge(std::optional<UnitKind> kind, MemType memory, ParamNumber parameter, Word written, Word held,
                   std::optional<Word> before, bus::Held as) {
    return bus::holds_as_written(kind.value_or(UnitKind::Module), memory, parameter, written, held, before, as)
               ? Result<void>()
               : bus::fail(bus::ErrorKind::InvalidValue);
}

/// Whether the unit at `unit` took `written`, which it gave as `held` after the write, as `as` says, and held as
/// `before` before it, where that was read. The judgement is the same on either link. Only where the kinds of unit
/// judge the word differently, and the kind is not yet known, is the unit asked what it is.
Result<void> HoldsAsWritten(TConnection& connection, TKnownKinds& known, BusUnit unit, std::optional<UnitKind> kind,
                            MemType memory, ParamNumber parameter, Word written, Word held, std::optional<Word> before,
                            bus::Held as) {
    if (!kind && !JudgedAlike(memory, parameter, written, held, before, as)) {
        auto found = KindAt(connection, known, unit);
        if (!found) {
            return bus::fail(found.error());
        }
        kind = *found;
    }
    return Judge(kind, memory, parameter, written, held, before, as);
}

/// What the unit at `unit` held before a write to a word whose bits it drives itself, and nothing for another word.
/// Where the kinds of unit drive the word's bits differently and `kind` is not yet known, the unit is asked what it
/// is first, and `kind` says it from then on.
Result<std::optional<Word>> BeforeWriting(TConnection& connection, TKnownKinds& known, BusUnit unit,
                                          std::optional<UnitKind>& kind, MemType memory, ParamNumber parameter,
                                          Word value) {
    if (!kind && !bus::driven_alike(memory, parameter, value)) {
        auto found = KindAt(connection, known, unit);
        if (!found) {
            return bus::fail(found.error());
        }
        kind = *found;
    }
    if (bus::driven_bits(kind.value_or(UnitKind::Module), memory, parameter, value) == 0) {
        return std::nullopt;
    }
    const auto read = connection.Read(unit, memory, parameter);
    if (!read) {
        return bus::fail(read.error());
    }
    return std::optional{*read};
}

class TNetConnection final : public TConnection {
public:
    explicit TNetConnection(const std::function<std::unique_ptr<bus::NetTransport>(const bus::Executor&)>& net)
        : FNet(net(FLoop.Executor())), FLink(FNet->link()) {}

    Result<void> Open() override {
        FKinds.ForgetAll();
        return Run(FLink.open_bus_handle());
    }

    /// The system's reason where the connection or the central unit's greeting failed.
    std::string OpenFailure() const override { return FLink.connect_failure(); }

    /// The link keeps why its last connection failed until one has greeted. It keeps its old connection meanwhile, so
    /// a reply over that one is not known to come from a central unit either, as the way to it has broken once.
    bool WayStands() const override { return FLink.connect_failure().empty(); }

    Result<std::string> Enquire(BusUnit unit) override {
        auto reply = Run(bus::enquire_type_at(FLink, unit));
        FKinds.After(unit, reply);
        return reply;
    }

    Result<Word> Read(BusUnit unit, MemType memory, ParamNumber parameter) override {
        auto read = Run(bus::read_param_at(FLink, unit, memory, parameter));
        FKinds.After(unit, read);
        return read;
    }

    /// The central unit's answer to a write says only that the bus took it, so the word is read back, in either
    /// memory: another value must not pass for success, as over the serial line. The requests of a write are one
    /// operation of the loop, which then reuses their coroutines' memory from one request to the next.
    Result<void> Write(BusUnit unit, MemType memory, ParamNumber parameter, Word value) override {
        auto written = Run(WriteAndReadBack(unit, memory, parameter, value));
        FKinds.After(unit, written);
        FKinds.AfterWriting(memory, parameter, value);
        return written;
    }

private:
    /// What kind of unit answers at `unit`, asking it only where it has not been asked yet.
    bus::Async<Result<UnitKind>> KindAt(BusUnit unit) {
        if (const auto kind = FKinds.Of(unit)) {
            co_return *kind;
        }
        const auto reply = co_await bus::enquire_type_at(FLink, unit);
        FKinds.After(unit, reply);
        if (!reply) {
            co_return bus::fail(reply.error());
        }
        const auto kind = KindOf(*reply);
        FKinds.Remember(unit, kind);
        co_return kind;
    }

    bus::Async<Result<void>> WriteAndReadBack(BusUnit unit, MemType memory, ParamNumber parameter, Word value) {
        // Where the kinds of unit differ in whether the word is read back, or where, the unit is asked what it is
        // before the word can move it.
        std::optional<UnitKind> kind;
        if (!bus::confirmed_alike(memory, parameter, value)) {
            auto found = co_await KindAt(unit);
            if (!found) {
                co_return bus::fail(found.error());
            }
            kind = *found;
        }
        const auto rule = bus::self_changing_word(kind.value_or(UnitKind::Module), memory, parameter, value);
        const bool readBack = bus::is_read_back(kind.value_or(UnitKind::Module), memory, parameter, value);
        // A unit drives some bits of a few words itself (the central unit its relays and LEDs, an I/O module its
        // inputs and short flags), and they may change between the write and the read-back: those are judged only
        // where the write changes them, so such a word is read before it. Where the kinds of unit drive its bits
        // differently, the unit is asked what it is first, as on the serial line.
        std::optional<Word> before;
        if (readBack && !kind && !bus::driven_alike(memory, parameter, value)) {
            auto found = co_await KindAt(unit);
            if (!found) {
                co_return bus::fail(found.error());
            }
            kind = *found;
        }
        if (readBack && bus::driven_bits(kind.value_or(UnitKind::Module), memory, parameter, value) != 0) {
            const auto read = co_await bus::read_param_at(FLink, unit, memory, parameter);
            if (!read) {
                co_return bus::fail(read.error());
            }
            before = *read;
        }
        if (auto written = co_await bus::write_param_at(FLink, unit, memory, parameter, value); !written || !readBack) {
            co_return written;
        }
        // A unit that has moved answers where the word says, and one that did not take the word where it was.
        BusUnit at = unit;
        if (const auto after =
                rule ? bus::address_after(*rule, bus::group_and_station(unit), value) : bus::group_and_station(unit);
            after != bus::group_and_station(unit)) {
            at = after;
        }
        auto held = co_await ReadBack(at, memory, parameter);
        if (at != unit && !held && held.error() == bus::ErrorKind::Silent) {
            at = unit;
            held = co_await ReadBack(unit, memory, parameter);
        }
        if (!held) {
            co_return bus::fail(held.error());
        }
        // Only where the kinds of unit judge the word differently, and the kind is not yet known, is the unit asked
        // what it is, as on the serial line.
        if (!kind && !JudgedAlike(memory, parameter, value, *held, before, bus::Held::ReadBack)) {
            auto found = co_await KindAt(at);
            if (!found) {
                co_return bus::fail(found.error());
            }
            kind = *found;
        }
        co_return Judge(kind, memory, parameter, value, *held, before, bus::Held::ReadBack);
    }

    /// The word as the unit holds it after a write that the bus took. The write has been carried out whether or not
    /// its read-back comes, so a read-back that the link breaks is read once more on a new connection: a write that the
    /// unit took must not pass for one that failed, nor one that it refused for one whose outcome is not known.
    bus::Async<Result<Word>> ReadBack(BusUnit unit, MemType memory, ParamNumber parameter) {
        auto held = co_await bus::read_param_at(FLink, unit, memory, parameter);
        if (!held && IsLinkFailure(held.error())) {
            FLink.disconnect();
            FKinds.ForgetAll();
            held = co_await OnTheSameUnit(bus::read_param_at(FLink, unit, memory, parameter));
        }
        co_return held;
    }

    /// The application names the central unit's address, and the modules', as it found them on the unit that it met
    /// when it opened the channel. Another central unit may answer on a new connection to the same host and port (one
    /// that was swapped, or another building's), where another unit may answer at those addresses: so the unit there
    /// is asked who it is before anything else is sent, and a channel that has met another unit carries out no call
    /// from then on. The application's next open is its own choice of unit.
    template <class Value>
    bus::Async<Result<Value>> OnTheSameUnit(bus::Async<Result<Value>> operation) {
        if (!MetAnotherUnit()) {
            if (const auto same = co_await FNet->confirm_connection(); !same) {
                co_return bus::fail(same.error());
            }
        }
        if (MetAnotherUnit()) {
            FKinds.ForgetAll();
            co_return bus::fail(bus::ErrorKind::UnknownCentralVumoAddr);
        }
        // A request whose write failed is sent again on a new connection only to the same unit, and given up
        // otherwise.
        auto result = co_await std::move(operation);
        if (MetAnotherUnit()) {
            FKinds.ForgetAll();
        }
        co_return result;
    }

    [[nodiscard]] bool MetAnotherUnit() const { return FNet->units_changed() != 0; }

    /// A connection that may be broken is dropped, so that the very next call can succeed.
    template <class Value>
    Result<Value> Run(bus::Async<Result<Value>> operation) {
        auto result = FLoop.Await(OnTheSameUnit(std::move(operation)));
        if (!result && IsLinkFailure(result.error())) {
            FLink.disconnect();
            FKinds.ForgetAll();
        }
        return result;
    }

    TBlockingLoop FLoop;
    std::unique_ptr<bus::NetTransport> FNet;
    bus::NetLink& FLink;
    TKnownKinds FKinds;
};

class TSerialConnection final : public TConnection {
public:
    explicit TSerialConnection(const std::function<bus::SerialConnection(const bus::Executor&)>& line)
        : FPort(line(FLoop.Executor())) {}

    Result<void> Open() override {
        FKinds.ForgetAll();
        return FPort.get_or_open_port();
    }

    /// The system names the device, which the user may have named as a COM port: the port is named as the user
    /// named it, with the device beside it.
    std::string OpenFailure() const override {
        auto reason = FPort.open_failure();
        if (reason.empty() || FPortAsNamed == FDevice) {
            return reason;
        }
        const auto named = FPortAsNamed + " (" + FDevice + ")";
        if (const auto at = reason.find(' ' + FDevice + ':'); at != std::string::npos) {
            return reason.replace(at + 1, FDevice.size(), named);
        }
        return named + ": " + reason;
    }

    Result<std::string> Enquire(BusUnit unit) override {
        auto reply = FLoop.Await(bus::type_enquire(FPort, unit));
        FKinds.After(unit, reply);
        return reply;
    }

    Result<Word> Read(BusUnit unit, MemType memory, ParamNumber parameter) override {
        auto read = FLoop.Await(bus::read_param(FPort, unit, memory, parameter));
        FKinds.After(unit, read);
        return read;
    }

    Result<void> Write(BusUnit unit, MemType memory, ParamNumber parameter, Word value) override {
        auto written = WriteJudged(unit, memory, parameter, value);
        FKinds.After(unit, written);
        FKinds.AfterWriting(memory, parameter, value);
        return written;
    }

private:
    friend std::unique_ptr<TConnection> TConnection::To(const TTarget& target);

    /// Here the answer to a write is the word as the unit stored it, before it acted on it, and another value must not
    /// pass for success, even in a bit that the unit clears once it has taken it. It is judged as the network's
    /// read-back is, by the same table: a restart's answer says nothing, and the bits that the unit drives itself
    /// count only where the write changes them.
    Result<void> WriteJudged(BusUnit unit, MemType memory, ParamNumber parameter, Word value) {
        std::optional<UnitKind> kind;
        const auto before = BeforeWriting(*this, FKinds, unit, kind, memory, parameter, value);
        if (!before) {
            return bus::fail(before.error());
        }
        const auto answer = FLoop.Await(bus::write_param(FPort, unit, memory, parameter, value));
        if (!answer) {
            return bus::fail(answer.error());
        }
        if (!answer->write_successful) {
            auto judged = HoldsAsWritten(*this, FKinds, unit, kind, memory, parameter, value, answer->value, *before,
                                         bus::Held::Answer);
            const bool commandWord = memory == MemType::Ram && parameter == bus::module_command_word;
            if (!judged && judged.error() == bus::ErrorKind::InvalidValue && commandWord) {
                return CommandWordHolds(unit, kind, memory, parameter, value);
            }
            if (!judged) {
                return judged;
            }
        }
        if (!bus::counts_on(memory, parameter, value)) {
            return {};
        }
        // A running clock counts on from the time that it keeps, over the word that it answered with, unless it
        // took the word: only the word read back says which, as over the network.
        const auto held = Read(unit, memory, parameter);
        if (!held) {
            return bus::fail(held.error());
        }
        return HoldsAsWritten(*this, FKinds, unit, kind, memory, parameter, value, *held, *before, bus::Held::ReadBack);
    }

    /// A damper module may be set to answer a command with its status word, which says nothing of the command, and
    /// then the command word itself has the last say.
    Result<void> CommandWordHolds(BusUnit unit, std::optional<UnitKind> kind, MemType memory, ParamNumber parameter,
                                  Word value) {
        const auto answers = Read(unit, MemType::Eeprom, bus::module_answer_word);
        if (!answers) {
            return bus::fail(answers.error());
        }
        if ((*answers & bus::status_answer_bit) == 0) {
            return bus::fail(bus::ErrorKind::InvalidValue);
        }
        const auto held = Read(unit, memory, parameter);
        if (!held) {
            return bus::fail(held.error());
        }
        return HoldsAsWritten(*this, FKinds, unit, kind, memory, parameter, value, *held, std::nullopt,
                              bus::Held::ReadBack);
    }

    static bus::SerialSettings SettingsFor(const TSerialTarget& target) {
        bus::SerialSettings settings{.port_name = platform::serial_device(target.CommPort).value_or(""),
                                     .baud_rate = static_cast<unsigned>(target.Baudrate)};
        if (target.Timeout > 0) {
            settings.reply_timeout = milliseconds(target.Timeout);
        }
        return settings;
    }

    TBlockingLoop FLoop;
    bus::SerialConnection FPort;
    TKnownKinds FKinds;
    std::string FPortAsNamed;
    std::string FDevice;
};

} // namespace

std::unique_ptr<TConnection> TConnection::To(const TTarget& target) {
    if (const auto* net = std::get_if<TNetTarget>(&target)) {
        return OverNetwork(
            [settings = bus::NetSettings{.address = net->ServerAddress,
                                         .port = static_cast<std::uint16_t>(net->PortNumber),
                                         .timeout = milliseconds(net->NetTimeout)}](const bus::Executor& executor) {
                return std::make_unique<bus::NetTransport>(executor, settings);
            });
    }
    const auto& serial = std::get<TSerialTarget>(target);
    auto connection = std::make_unique<TSerialConnection>(
        [settings = TSerialConnection::SettingsFor(serial)](const bus::Executor& executor) {
            return bus::SerialConnection(executor, settings);
        });
    connection->FPortAsNamed = serial.CommPort;
    connection->FDevice = platform::serial_device(serial.CommPort).value_or("");
    return connection;
}

std::unique_ptr<TConnection>
TConnection::OverNetwork(const std::function<std::unique_ptr<bus::NetTransport>(const bus::Executor&)>& net) {
    return std::make_unique<TNetConnection>(net);
}

std::unique_ptr<TConnection>
TConnection::OverSerial(const std::function<bus::SerialConnection(const bus::Executor&)>& line) {
    return std::make_unique<TSerialConnection>(line);
}

} // namespace vumo::driver
