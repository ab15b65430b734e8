#include "driver/channel/connection.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "bus/net/commands.hpp"
#include "bus/operations/module.hpp"
#include "bus/self_changing_words.hpp"
#include "bus/serial/serial_connection.hpp"
#include "driver/channel/blocking_loop.hpp"
#include "driver/setup/structured_data.hpp"

namespace vumo::driver {
namespace {

using bus::BusUnit;
using bus::MemType;
using bus::ParamNumber;
using bus::Result;
using bus::UnitKind;
using bus::Word;
using std::chrono::milliseconds;

/// What kind of unit answers at `unit`.
Result<UnitKind> KindAt(TConnection& connection, BusUnit unit) {
    const auto reply = connection.Enquire(unit);
    if (!reply) {
        return bus::fail(reply.error());
    }
    const auto identity = bus::parse_plc_version(*reply);
    return identity ? bus::unit_kind_of(identity->device_type.code()) : UnitKind::Module;
}

/// Whether the unit at `unit` took `written`, which it gave as `held` after the write, as `as` says, and held as
/// `before` before it, where that was read. The judgement is the same on either link. Only where the kinds of unit
/// judge the word differently, and the kind is not yet known, is the unit asked what it is.
Result<void> HoldsAsWritten(TConnection& connection, BusUnit unit, std::optional<UnitKind> kind, MemType memory,
                            ParamNumber parameter, Word written, Word held, std::optional<Word> before, bus::Held as) {
    const auto heldBy = [&](UnitKind by) {
        return bus::holds_as_written(by, memory, parameter, written, held, before, as);
    };
    const auto judgedAlike = [&] {
        return std::ranges::all_of(bus::unit_kinds,
                                   [&](UnitKind by) { return heldBy(by) == heldBy(UnitKind::Module); });
    };
    if (!kind && !judgedAlike()) {
        auto found = KindAt(connection, unit);
        if (!found) {
            return bus::fail(found.error());
        }
        kind = *found;
    }
    return heldBy(kind.value_or(UnitKind::Module)) ? Result<void>() : bus::fail(bus::ErrorKind::InvalidValue);
}

/// What the unit at `unit` held before a write to a word whose bits it drives itself, and nothing for another word.
/// Where the kinds of unit drive the word's bits differently and `kind` is not yet known, the unit is asked what it
/// is first, and `kind` says it from then on.
Result<std::optional<Word>> BeforeWriting(TConnection& connection, BusUnit unit, std::optional<UnitKind>& kind,
                                          MemType memory, ParamNumber parameter, Word value) {
    if (!kind && !bus::driven_alike(memory, parameter, value)) {
        auto found = KindAt(connection, unit);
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
    explicit TNetConnection(const std::function<bus::NetLink(const bus::Executor&)>& link)
        : FLink(link(FLoop.Executor())) {}

    Result<void> Open() override { return Run(FLink.open_bus_handle()); }
    Result<std::string> Enquire(BusUnit unit) override { return Run(bus::enquire_type_at(FLink, unit)); }

    Result<Word> Read(BusUnit unit, MemType memory, ParamNumber parameter) override {
        return Run(bus::read_param_at(FLink, unit, memory, parameter));
    }

    /// The central unit's answer to a write says only that the bus took it, so the word is read back, in either
    /// memory: another value must not pass for success, as over the serial line.
    Result<void> Write(BusUnit unit, MemType memory, ParamNumber parameter, Word value) override {
        // Where the kinds of unit differ in whether the word is read back, or where, the unit is asked what it is
        // before the word can move it.
        std::optional<UnitKind> kind;
        if (!bus::confirmed_alike(memory, parameter, value)) {
            auto found = KindAt(*this, unit);
            if (!found) {
                return bus::fail(found.error());
            }
            kind = *found;
        }
        const auto rule = bus::self_changing_word(kind.value_or(UnitKind::Module), memory, parameter, value);
        const bool readBack = bus::is_read_back(kind.value_or(UnitKind::Module), memory, parameter, value);
        // A unit drives some bits of a few words itself (the central unit its relays and LEDs, an I/O module its
        // inputs and short flags), and they may change between the write and the read-back: those are judged only
        // where the write changes them, so such a word is read before it.
        std::optional<Word> before;
        if (readBack) {
            auto read = BeforeWriting(*this, unit, kind, memory, parameter, value);
            if (!read) {
                return bus::fail(read.error());
            }
            before = *read;
        }
        if (auto written = Run(bus::write_param_at(FLink, unit, memory, parameter, value)); !written || !readBack) {
            return written;
        }
        // A unit that has moved answers where the word says, and one that did not take the word where it was.
        BusUnit at = unit;
        if (const auto after =
                rule ? bus::address_after(*rule, bus::group_and_station(unit), value) : bus::group_and_station(unit);
            after != bus::group_and_station(unit)) {
            at = after;
        }
        auto held = Run(bus::read_param_at(FLink, at, memory, parameter));
        if (at != unit && !held && held.error() == bus::ErrorKind::Silent) {
            at = unit;
            held = Run(bus::read_param_at(FLink, unit, memory, parameter));
        }
        if (!held) {
            return bus::fail(held.error());
        }
        return HoldsAsWritten(*this, at, kind, memory, parameter, value, *held, before, bus::Held::ReadBack);
    }

private:
    /// A connection that may be broken is dropped, so that the very next call can succeed.
    template <class Value>
    Result<Value> Run(bus::Async<Result<Value>> operation) {
        auto result = FLoop.Await(std::move(operation));
        if (!result && IsLinkFailure(result.error())) {
            FLink.disconnect();
        }
        return result;
    }

    TBlockingLoop FLoop;
    bus::NetLink FLink;
};

class TSerialConnection final : public TConnection {
public:
    explicit TSerialConnection(const std::function<bus::SerialConnection(const bus::Executor&)>& line)
        : FPort(line(FLoop.Executor())) {}

    Result<void> Open() override { return FPort.get_or_open_port(); }
    Result<std::string> Enquire(BusUnit unit) override { return FLoop.Await(bus::type_enquire(FPort, unit)); }

    Result<Word> Read(BusUnit unit, MemType memory, ParamNumber parameter) override {
        return FLoop.Await(bus::read_param(FPort, unit, memory, parameter));
    }

    /// Here the answer to a write is the word as the unit stored it, before it acted on it, and another value must not
    /// pass for success, even in a bit that the unit clears once it has taken it. It is judged as the network's
    /// read-back is, by the same table: a restart's answer says nothing, and the bits that the unit drives itself
    /// count only where the write changes them.
    Result<void> Write(BusUnit unit, MemType memory, ParamNumber parameter, Word value) override {
        std::optional<UnitKind> kind;
        const auto before = BeforeWriting(*this, unit, kind, memory, parameter, value);
        if (!before) {
            return bus::fail(before.error());
        }
        const auto answer = FLoop.Await(bus::write_param(FPort, unit, memory, parameter, value));
        if (!answer) {
            return bus::fail(answer.error());
        }
        if (answer->write_successful) {
            return {};
        }
        auto judged =
            HoldsAsWritten(*this, unit, kind, memory, parameter, value, answer->value, *before, bus::Held::Answer);
        if (judged || judged.error() != bus::ErrorKind::InvalidValue || memory != MemType::Ram ||
            parameter != bus::module_command_word) {
            return judged;
        }
        // A damper module may be set to answer a command with its status word, which says nothing of the command, and
        // then the command word itself has the last say.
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
        return HoldsAsWritten(*this, unit, kind, memory, parameter, value, *held, std::nullopt, bus::Held::ReadBack);
    }

private:
    friend std::unique_ptr<TConnection> TConnection::To(const TTarget& target);

    static std::string DevicePath(const std::string& port) {
        const auto number = port.starts_with("COM") ? ParseInteger(port.substr(3)) : std::nullopt;
        return number > 0 ? "/dev/ttyS" + std::to_string(*number - 1) : port;
    }

    static bus::SerialSettings SettingsFor(const TSerialTarget& target) {
        bus::SerialSettings settings{.port_name = DevicePath(target.CommPort),
                                     .baud_rate = static_cast<unsigned>(target.Baudrate)};
        if (target.Timeout > 0) {
            settings.reply_timeout = milliseconds(target.Timeout);
        }
        return settings;
    }

    TBlockingLoop FLoop;
    bus::SerialConnection FPort;
};

} // namespace

std::unique_ptr<TConnection> TConnection::To(const TTarget& target) {
    if (const auto* net = std::get_if<TNetTarget>(&target)) {
        return OverNetwork([settings = bus::NetSettings{.address = net->ServerAddress,
                                                        .port = static_cast<std::uint16_t>(net->PortNumber),
                                                        .timeout = milliseconds(net->NetTimeout)}](
                               const bus::Executor& executor) { return bus::NetLink(executor, settings); });
    }
    return OverSerial([settings = TSerialConnection::SettingsFor(std::get<TSerialTarget>(target))](
                          const bus::Executor& executor) { return bus::SerialConnection(executor, settings); });
}

std::unique_ptr<TConnection> TConnection::OverNetwork(const std::function<bus::NetLink(const bus::Executor&)>& link) {
    return std::make_unique<TNetConnection>(link);
}

std::unique_ptr<TConnection>
TConnection::OverSerial(const std::function<bus::SerialConnection(const bus::Executor&)>& line) {
    return std::make_unique<TSerialConnection>(line);
}

} // namespace vumo::driver
