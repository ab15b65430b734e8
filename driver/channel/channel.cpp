#include "driver/channel/channel.hpp"

#include <algorithm>
#include <thread>
#include <utility>

#include "bus/serial/line.hpp"
#include "driver/status/fields.hpp"
#include "platform/serial/port_names.hpp"

namespace vumo::driver {
namespace {

using bus::ErrorKind;

static_assert(std::ranges::equal(RecordedBaudrates, bus::baud_rates));

EBaudrates BaudrateOf(std::int32_t rate) {
    return static_cast<EBaudrates>(std::ranges::find(RecordedBaudrates, rate) - RecordedBaudrates.begin());
}

/// A network reply to a read or an enquiry that came over a connection that greeted, but could not be read, is a data
/// error, as a garbled serial reply is: the unit is there. Not so for a write, where a data error says that the unit
/// holds another value, nor where what answered a connection made on the way did not greet as a central unit does:
/// then nothing is known of the unit.
VumoError ErrorCodeOf(ErrorKind kind, bool answered) {
    if (answered && kind == ErrorKind::VumoNetError) {
        return VUMO_DATA_ERROR;
    }
    switch (kind) {
    case ErrorKind::Silent:
        return VUMO_SILENT;
    case ErrorKind::NetworkError:
    case ErrorKind::VumoNetError:
    case ErrorKind::FailedSending:
    case ErrorKind::CentralUnreachable:
        return VUMO_BUS_FAILURE;
    case ErrorKind::BusShorted:
        return VUMO_BAD_BUS_LEVEL;
    case ErrorKind::InvalidReply:
    case ErrorKind::InvalidValue:
        return VUMO_DATA_ERROR;
    case ErrorKind::DoubleAddressing:
        return VUMO_DOUBLE_ADDRESSED;
    // The driver finds no address itself: this is another unit behind the connection, which is no longer the bus that
    // the channel was opened to.
    case ErrorKind::UnknownCentralVumoAddr:
        return VUMO_BUS_FAILURE;
    }
    return VUMO_INTERNAL_ERROR;
}

/// What noise on a line can cause.
bool IsWorthRepeating(ErrorKind kind) {
    return kind == ErrorKind::Silent || kind == ErrorKind::InvalidReply || kind == ErrorKind::FailedSending;
}

bool IsAddressSegment(int number) {
    return number >= 0 && number < bus::address_segment_limit;
}

bus::BusUnit UnitAt(int group, int station) {
    return bus::VumoAddr{.group = static_cast<std::uint8_t>(group), .station = static_cast<std::uint8_t>(station)};
}

void Describe(RVumoBusStatus& record, const TTarget& target, const TVumoSetup& setup) {
    if (const auto* net = std::get_if<TNetTarget>(&target)) {
        record.BusType = EBusTypes::ENetBus;
        WriteTextField(record.NetSetup.ServerAddress, net->ServerAddress);
        record.NetSetup.PortNumber = net->PortNumber;
        record.NetSetup.NetTimeout = net->NetTimeout;
        return;
    }
    const auto& serial = std::get<TSerialTarget>(target);
    record.BusType = EBusTypes::ESerialBus;
    WritePathField(record.SerialSetup.CommPort, serial.CommPort);
    record.SerialSetup.Baudrate = BaudrateOf(serial.Baudrate);
    record.SerialSetup.CommFormat = ECommFormats::f8e1;
    record.SerialSetup.Repeats = setup.DefaultDeviceSetup.SerialSetup.Advanced.Repeats;
    record.SerialSetup.Timeout = serial.Timeout;
}

RVumoBusStatus FirstRecord(int handle, const TTarget& target, const TVumoSetup& setup) {
    RVumoBusStatus record{.BusH = handle, .NetStatus = {.Connected = std::holds_alternative<TNetTarget>(target)}};
    Describe(record, target, setup);
    return record;
}

} // namespace

TTarget CompleteTarget(TTarget target, const TVumoDefaults& defaults) {
    const auto complete = []<class Value>(Value& given, const std::type_identity_t<Value>& fallback) {
        if (given == Value{}) {
            given = fallback;
        }
    };
    if (auto* net = std::get_if<TNetTarget>(&target)) {
        complete(net->PortNumber, defaults.NetSetup.PortNumber);
        complete(net->NetTimeout, defaults.NetSetup.NetTimeout);
    } else {
        auto& serial = std::get<TSerialTarget>(target);
        complete(serial.CommPort, defaults.SerialSetup.CommPort);
        complete(serial.Baudrate, bus::baud_rates.at(std::to_underlying(defaults.SerialSetup.Baudrate)));
        complete(serial.Timeout, defaults.SerialSetup.Advanced.Timeout);
    }
    return target;
}

bool IsUsable(const TTarget& target) {
    if (const auto* net = std::get_if<TNetTarget>(&target)) {
        return std::in_range<std::uint16_t>(net->PortNumber) && net->NetTimeout > 0;
    }
    return std::ranges::count(bus::baud_rates, std::get<TSerialTarget>(target).Baudrate) != 0;
}

TVumoSetup LoadSetup() {
    return TVumoSetup::LoadFromRegistry([](const std::string&) {});
}

TChannel::TChannel(int handle, TTarget requested, TVumoSetup setup, std::unique_ptr<TConnection> opened)
    : FRequested(std::move(requested)),
      FSetup(std::move(setup)),
      FTarget(CompleteTarget(FRequested, FSetup.DefaultDeviceSetup)),
      FConnection(std::move(opened)),
      FPublished(FirstRecord(handle, FTarget, FSetup)) {}

TOutcome<std::string> TChannel::Enquire(int group, int station) {
    return Communicate<std::string>({group, station}, [&](auto unit) { return FConnection->Enquire(unit); });
}

TOutcome<bus::Word> TChannel::Read(int group, int station, bus::MemType memory, int parameter) {
    return Communicate<bus::Word>({group, station, parameter},
                                  [&](auto unit) { return FConnection->Read(unit, memory, parameter); });
}

TOutcome<> TChannel::Write(int group, int station, bus::MemType memory, int parameter, int value) {
    return Communicate<void>({group, station, parameter, value},
                             [&](auto unit) { return FConnection->Write(unit, memory, parameter, value); });
}

template <class Value, class Attempt>
TOutcome<Value> TChannel::Communicate(const TCall& call, const Attempt& attempt) {
    const std::scoped_lock lock(FMutex);
    FollowSetup();
    const auto status = FPublished.Status();
    if (!IsAddressSegment(call.Group) || !IsAddressSegment(call.Station) ||
        !std::in_range<bus::ParamNumber>(call.Parameter.value_or(0)) || !std::in_range<bus::Word>(call.Value)) {
        status.CommDone(call.Group, call.Station, VUMO_INVALID_CALL, GetMsTick());
        return std::unexpected(VUMO_INVALID_CALL);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(FSetup.DefaultDeviceSetup.CommDelay));

    const auto start = GetMsTick();
    status.CommStarted(start);
    MeasureCycle(call, start);
    const auto done = [&](VumoError code, bool connected) {
        const auto end = GetMsTick();
        status.Record().Communication.ComPeriod = static_cast<std::int32_t>(end - start);
        status.Record().NetStatus.Connected = !status.IsSerial() && connected;
        status.CommDone(call.Group, call.Station, code, end);
    };
    const auto unit = UnitAt(call.Group, call.Station);
    decltype(attempt(unit)) result;
    try {
        result = attempt(unit);
        for (int repeat = 0; repeat < Repeats() && !result && IsWorthRepeating(result.error()); ++repeat) {
            result = attempt(unit);
        }
    } catch (...) {
        // The caller is told of an internal error, and so is the tray program, which would otherwise show the call as
        // going on for ever, with the outcome of the one before it.
        done(VUMO_INTERNAL_ERROR, status.Record().NetStatus.Connected != 0);
        throw;
    }
    const bool answered = !std::is_void_v<Value> && FConnection->WayStands();
    done(result ? VUMO_OK : ErrorCodeOf(result.error(), answered), result || !IsLinkFailure(result.error()));
    if (!result) {
        return std::unexpected(ErrorCodeOf(result.error(), answered));
    }
    if constexpr (std::is_void_v<Value>) {
        return {};
    } else {
        return *std::move(result);
    }
}

void TChannel::FollowSetup() {
    const auto counter = FPublished.Applications().ReInitCounter();
    if (std::exchange(FSeenReInitCounter, counter) == counter) {
        return;
    }
    FSetup = LoadSetup();
    // A setup whose port name leads to no device leaves the port as it was, as it would be a file in the working
    // folder.
    const auto leadsToDevice = [](const TTarget& target) {
        const auto* serial = std::get_if<TSerialTarget>(&target);
        return !serial || platform::serial_device(serial->CommPort);
    };
    if (auto target = CompleteTarget(FRequested, FSetup.DefaultDeviceSetup);
        target != FTarget && IsUsable(target) && leadsToDevice(target)) {
        FTarget = std::move(target);
        FConnection = TConnection::To(FTarget);
    }
    Describe(FPublished.Status().Record(), FTarget, FSetup);
}

/// An application that polls comes by the setup's cycle parameter once in each of its rounds.
void TChannel::MeasureCycle(const TCall& call, std::uint32_t now) {
    if (!call.Parameter ||
        TCycleTimeAddress{call.Group, call.Station, *call.Parameter} != FSetup.General.CycleTimeAddress) {
        return;
    }
    if (const auto previous = std::exchange(FCycleStart, now)) {
        FPublished.Status().Record().Communication.CycleTime = static_cast<std::int32_t>(now - *previous);
    }
}

/// Over the network it is the central unit that faces the line.
int TChannel::Repeats() const {
    return std::holds_alternative<TSerialTarget>(FTarget) ? FSetup.DefaultDeviceSetup.SerialSetup.Advanced.Repeats : 0;
}

} // namespace vumo::driver
