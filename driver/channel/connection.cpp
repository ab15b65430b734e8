#include "driver/channel/connection.hpp"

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

class TNetConnection final : public TConnection {
public:
    explicit TNetConnection(const TNetTarget& target)
        : FLink(FLoop.Executor(), {.address = target.ServerAddress,
                                   .port = static_cast<std::uint16_t>(target.PortNumber),
                                   .timeout = milliseconds(target.NetTimeout)}) {}

    Result<void> Open() override { return Run(FLink.open_bus_handle()); }
    Result<std::string> Enquire(BusUnit unit) override { return Run(bus::enquire_type_at(FLink, unit)); }

    Result<Word> Read(BusUnit unit, MemType memory, ParamNumber parameter) override {
        return Run(bus::read_param_at(FLink, unit, memory, parameter));
    }

    /// The central unit's answer to a write says only that the bus took it, so a stored word is read back: another
    /// value must not pass for success, as over the serial line. A RAM word may be a command that clears itself.
    Result<void> Write(BusUnit unit, MemType memory, ParamNumber parameter, Word value) override {
        if (auto written = Run(bus::write_param_at(FLink, unit, memory, parameter, value));
            !written || memory == MemType::Ram) {
            return written;
        }
        const auto asModule = bus::self_changing_word(UnitKind::Module, memory, parameter, value);
        if (asModule && asModule->read_back == bus::ReadBack::Never) {
            return {};
        }
        // A module that has moved answers where the word says; a central unit, which its group word leaves in place,
        // and a unit that did not take the word, where they were.
        BusUnit at = unit;
        if (const auto after = asModule ? bus::address_after(*asModule, bus::group_and_station(unit), value)
                                        : bus::group_and_station(unit);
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
        return HoldsAsWritten(at, memory, parameter, value, *held);
    }

private:
    /// Only where a kind of unit changes the word by itself is the unit asked what it is.
    Result<void> HoldsAsWritten(BusUnit unit, MemType memory, ParamNumber parameter, Word written, Word held) {
        const auto heldBy = [&](UnitKind kind) {
            return bus::holds_as_written(kind, memory, parameter, written, held);
        };
        if (heldBy(UnitKind::Module) == heldBy(UnitKind::CentralUnit)) {
            return heldBy(UnitKind::Module) ? Result<void>() : bus::fail(bus::ErrorKind::InvalidValue);
        }
        const auto reply = Run(bus::enquire_type_at(FLink, unit));
        if (!reply) {
            return bus::fail(reply.error());
        }
        const auto identity = bus::parse_plc_version(*reply);
        const bool central = identity && bus::is_central_unit(identity->device_type.code());
        return heldBy(central ? UnitKind::CentralUnit : UnitKind::Module) ? Result<void>()
                                                                          : bus::fail(bus::ErrorKind::InvalidValue);
    }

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
    explicit TSerialConnection(const TSerialTarget& target) : FPort(FLoop.Executor(), SettingsFor(target)) {}

    Result<void> Open() override { return FPort.get_or_open_port(); }
    Result<std::string> Enquire(BusUnit unit) override { return FLoop.Await(bus::type_enquire(FPort, unit)); }

    Result<Word> Read(BusUnit unit, MemType memory, ParamNumber parameter) override {
        return FLoop.Await(bus::read_param(FPort, unit, memory, parameter));
    }

    /// Here the answer to a write says what the unit holds, and another value must not pass for success.
    Result<void> Write(BusUnit unit, MemType memory, ParamNumber parameter, Word value) override {
        const auto answer = FLoop.Await(bus::write_param(FPort, unit, memory, parameter, value));
        if (!answer) {
            return bus::fail(answer.error());
        }
        return answer->write_successful ? Result<void>() : bus::fail(bus::ErrorKind::InvalidValue);
    }

private:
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
        return std::make_unique<TNetConnection>(*net);
    }
    return std::make_unique<TSerialConnection>(std::get<TSerialTarget>(target));
}

} // namespace vumo::driver
