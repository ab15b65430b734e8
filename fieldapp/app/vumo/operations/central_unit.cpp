#include "fieldapp/app/vumo/operations/central_unit.hpp"

#include <algorithm>
#include <array>

#include <fmt/core.h>

#include "fieldapp/app/input/connection_validators.hpp"
#include "fieldapp/app/vumo/operations/central_memory.hpp"
#include "fieldapp/bus_client/types/text.hpp"

namespace vumo::field {
namespace {

using Text = std::optional<std::string>;
using IpFailure = std::optional<ChangeIpAddressError>;

constexpr int firstBaudrateCode = 3;
constexpr std::array baudrates{300, 600, 1200, 2400, 4800, 9600, 19200};
constexpr std::array busCurrentsInMilliamperes{0, 25, 50, 75, 100};

Async<std::optional<int>> readField(Vumo& bus, PartialParameter field) {
    const auto word = co_await bus.centralEepromRead(field.parameter);
    co_return word ? std::optional(field.valueIn(*word)) : std::nullopt;
}

Async<BusResult<bool>> readFlag(Vumo& bus, BitLocation flag) {
    const auto word = co_await bus.centralEepromRead(flag.parameter);
    co_return word ? BusResult<bool>(bus::bit_of(*word, flag.bit)) : std::unexpected(word.error());
}

Async<Text> readCentralUnitBaudrate(Vumo& bus) {
    const int index = (co_await readField(bus, central::baudrateCode)).value_or(0) - firstBaudrateCode;
    co_return index >= 0 && index < std::ssize(baudrates) ? Text(std::to_string(baudrates[index])) : std::nullopt;
}

Async<Text> readCentralUnitBusCurrent(Vumo& bus) {
    const auto code = co_await readField(bus, central::busCurrentCode);
    if (!code || *code >= std::ssize(busCurrentsInMilliamperes)) {
        co_return std::nullopt;
    }
    co_return fmt::format("{} mA", busCurrentsInMilliamperes[*code]);
}

Async<> readNetworkDetails(Vumo& bus, CentralUnitInfo& info) {
    const auto keep = [&](CentralUnitField field, const Text& text) {
        if (text) {
            info.stringFields[field] = *text;
        }
    };
    if (const auto station = co_await readField(bus, central::ownStation)) {
        info.moduleIdentifier = ModuleIdentifier::at({0, *station});
        if (info.type) {
            info.moduleIdentifier->presumedDevice = PresumedDevice{*info.type, info.version.value_or(Version())};
        }
    }
    keep(CentralUnitField::baudrate, co_await readCentralUnitBaudrate(bus));
    keep(CentralUnitField::macAddress, co_await readCentralUnitMacAddress(bus));
    keep(CentralUnitField::busCurrent, co_await readCentralUnitBusCurrent(bus));
    if (const auto status = co_await bus.readBusStatus()) {
        info.boolFields = toBoolFields(*status);
    }
    if (const auto dhcp = co_await readFlag(bus, central::dhcpActive)) {
        info.dhcpActive = *dhcp;
    }
    info.storedIpAddress = co_await readStoredIpAddress(bus);
}

Async<IpFailure> unlockIpAddress(Vumo& bus) {
    constexpr auto flag = central::ipAddressUnlocked;
    const auto word = co_await bus.centralEepromRead(flag.parameter);
    if (word && bus::bit_of(*word, flag.bit)) {
        co_return std::nullopt;
    }
    if (!word || !co_await bus.centralEepromWrite(flag.parameter, bus::with_bit(*word, flag.bit, true))) {
        co_return ChangeIpAddressError::communication;
    }
    co_return readsTrue(co_await readFlag(bus, flag)) ? IpFailure() : ChangeIpAddressError::write;
}

Async<IpFailure> writeAndVerify(Vumo& bus, int parameter, bus::Word value) {
    if (!co_await bus.centralEepromWrite(parameter, value)) {
        co_return ChangeIpAddressError::communication;
    }
    co_return co_await bus.centralEepromRead(parameter) == value ? IpFailure() : ChangeIpAddressError::write;
}

} // namespace

Async<std::optional<std::string>> readCentralUnitMacAddress(Vumo& bus) {
    std::string text;
    for (int parameter = central::macAddress.first; parameter <= central::macAddress.last; ++parameter) {
        const auto byte = co_await bus.centralEepromRead(parameter);
        if (!byte) {
            co_return std::nullopt;
        }
        text += fmt::format("{}{:02X}", text.empty() ? "" : ":", *byte);
    }
    co_return text;
}

Async<CentralUnitInfo> readCentralUnitInfo(Vumo& bus) {
    CentralUnitInfo info;
    const auto unit = co_await bus.getCentralUnit();
    if (unit) {
        info.type = unit->type;
        info.version = unit->version;
    }
    if (const auto* serial = std::get_if<SerialConnectionConfig>(&bus.connectionConfig())) {
        info.nothingAnswers = !unit && unit.error() == VumoCommunicationError::silent;
        info.stringFields[CentralUnitField::baudrate] = std::to_string(serial->baudrate);
        info.stringFields[CentralUnitField::comPort] = serial->serialPort;
        co_return info;
    }
    info.isNet = true;
    info.stringFields[CentralUnitField::ipAddress] =
        std::get<NetworkConnectionConfig>(bus.connectionConfig()).ipAddress;
    co_await readNetworkDetails(bus, info);
    co_return info;
}

std::map<CentralUnitField, bool> toBoolFields(const BusStatus& status) {
    return {{CentralUnitField::doubleAddressing, status.doubleAddressing},
            {CentralUnitField::shortedToGround, status.shortedToGround},
            {CentralUnitField::shortedToAC, status.shortedToAC},
            {CentralUnitField::shortedToDC, status.shortedToDC}};
}

Async<std::optional<int>> scanForCentralVumoAddr(Vumo& bus, const std::vector<int>& scanOrder) {
    using enum VumoCommunicationError;
    constexpr std::array errorsOfOneStation{silent, doubleAddressing, invalidReply, invalidValue,
                                            unknownCentralVumoAddr};
    for (const int station : scanOrder) {
        const auto answers = co_await bus.scanCentralUnitVumoAddr(station);
        if (readsTrue(answers)) {
            co_return station;
        }
        if (!answers.has_value() && std::ranges::count(errorsOfOneStation, answers.error()) == 0) {
            break;
        }
    }
    co_return std::nullopt;
}

Async<IpFailure> changeIpAddress(Vumo& bus, std::string ipAddress) {
    if (!isValidIpAddress(ipAddress)) {
        co_return ChangeIpAddressError::write;
    }
    if (const auto failure = co_await unlockIpAddress(bus)) {
        co_return failure;
    }
    for (int parameter = central::ipAddress.first; const auto octet : split(ipAddress, '.')) {
        if (const auto failure = co_await writeAndVerify(bus, parameter++, *parseDigits<bus::Word>(octet))) {
            co_return failure;
        }
    }
    // The unit may restart before it has answered.
    co_await bus.centralRamWrite();
    co_return std::nullopt;
}

Async<std::optional<std::string>> readStoredIpAddress(Vumo& bus) {
    std::string address;
    for (int parameter = central::ipAddress.first; parameter <= central::ipAddress.last; ++parameter) {
        const auto octet = co_await bus.centralEepromRead(parameter);
        if (!octet) {
            co_return std::nullopt;
        }
        address += (address.empty() ? "" : ".") + std::to_string(*octet);
    }
    co_return address;
}

} // namespace vumo::field
