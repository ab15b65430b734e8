#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "fieldapp/bus_client/server_connection.hpp"
#include "fieldapp/bus_client/server_replies.hpp"
#include "fieldapp/bus_client/telegram.hpp"
#include "fieldapp/bus_client/types/identification.hpp"

namespace vumo::field {

/// The central unit could not be read when the connection was opened.
class InitVumoBusException : public std::runtime_error {
public:
    explicit InitVumoBusException(VumoCommunicationError cause)
        : runtime_error("InitVumoBusException: " + toString(cause)), error(cause) {}

    VumoCommunicationError error;
};

/// The central unit belongs to another firm's smoke-control system, which this software must not touch.
class FernholmVassCentralUnitException : public std::runtime_error {
public:
    FernholmVassCentralUnitException() : runtime_error("FernholmVassCentralUnitException: KWTD not supported") {}
};

/// The parameters `first` to `last`, both included.
struct MemoryReadConfig {
    int first = 0;
    int last = 0;
};

struct BitLocation {
    int parameter = 0;
    int bit = 0;
};

/// The bits `lowBit` to `highBit` of one parameter, both included.
struct PartialParameter {
    int parameter = 0;
    int highBit = 0;
    int lowBit = 0;

    constexpr bus::Word mask() const { return static_cast<bus::Word>(((1U << (highBit - lowBit + 1)) - 1) << lowBit); }
    constexpr int valueIn(bus::Word word) const { return (word & mask()) >> lowBit; }
    constexpr bus::Word withValue(bus::Word word, int value) const {
        return static_cast<bus::Word>((word & ~mask()) | ((value << lowBit) & mask()));
    }
};

/// The module texts lie in EEPROM. This one completes the picture of a module that only answers the plain enquiry.
inline constexpr MemoryReadConfig plcStringLocation{256, 271};

struct ClientTimeLimits {
    SteadyClock::duration request = std::chrono::seconds(5);
    SteadyClock::duration release = std::chrono::milliseconds(200);
};

/// The client of one bus connection of the workbench's server. It is used on one loop, and must outlive its
/// operations. Once closed it stays closed, and every operation gives `disconnected`.
class Vumo {
public:
    /// Throws `InitVumoBusException` or `FernholmVassCentralUnitException`, after releasing the connection.
    static Async<std::shared_ptr<Vumo>> fromConnectionConfig(VumoConnectionConfig config, VumoServerConnection server,
                                                             ClientTimeLimits limits = {});

    const VumoConnectionConfig& connectionConfig() const { return config_; }
    bool isOpen() const { return isOpen_; }
    /// Over a serial port: whether anything on the line, the adapter's echo or the modules, answered the probe of the
    /// line when the port was opened. A line that is silent later is then known to have fallen silent.
    bool lineAnsweredAtOpening() const { return lineAnsweredAtOpening_; }

    /// Lets the requests in flight end, then has the server release the port or socket. It waits for the release
    /// only so long; the release itself goes out once the line is free, however late.
    Async<> closeConnection();

    // Identification

    /// The reply to the plain type enquiry, as UTF-8.
    Async<BusResult<std::string>> enquiry(ModuleIdentifier module);
    Async<BusResult<RawEnquiryParts>> rawExtendedTypeEnquiry(ModuleIdentifier module);
    /// Completes a plain reply from the module's PLC string.
    Async<BusResult<ExtendedTypeEnquiryParts>> extendedTypeEnquiry(ModuleIdentifier module);

    // A module's memory. A write gives true when the module reports the value that was written.

    Async<BusResult<bus::Words>> readMemory(ModuleIdentifier module, MemoryReadConfig range, MemoryType memory);
    Async<BusResult<bus::Word>> readParameter(ModuleIdentifier module, int parameter, MemoryType memory);
    /// The EEPROM's text up to its first zero byte, as UTF-8.
    Async<BusResult<std::string>> readText(ModuleIdentifier module, MemoryReadConfig range);
    /// One result for each bit, in their order. Neighbouring parameters are read, and fail, together.
    Async<std::vector<BusResult<bool>>> readBits(ModuleIdentifier module, std::vector<BitLocation> bits,
                                                 MemoryType memory = MemoryType::Ram);
    Async<BusResult<bool>> readBit(ModuleIdentifier module, BitLocation bit, MemoryType memory = MemoryType::Ram);
    /// In EEPROM.
    Async<BusResult<int>> readPartialParameter(ModuleIdentifier module, PartialParameter field);

    Async<BusResult<bool>> writeBit(bool value, MemoryType memory, ModuleIdentifier module, BitLocation bit);
    Async<BusResult<bool>> writeParameter(bus::Word value, ModuleIdentifier module, int parameter,
                                          MemoryType memory = MemoryType::Eeprom);
    /// To one module, in EEPROM: gives the value that it echoes, which the caller must compare, since the module may
    /// have stored another.
    Async<BusResult<bus::Word>> writeParameterEcho(bus::Word value, ModuleIdentifier module, int parameter);
    /// In EEPROM. The parameter's other bits are read first and kept.
    Async<BusResult<bool>> writePartialParameter(int value, ModuleIdentifier module, PartialParameter field);

    /// Whether a module that was waiting to be addressed took the address. An error other than silence, as a garbled
    /// answer, leaves that open.
    Async<BusResult<bool>> sendSeqAddrMessage(Address offer);

    // The central unit. All but `getCentralUnit` need a network connection.

    Async<BusResult<PresumedDevice>> getCentralUnit();
    Async<BusResult<std::string>> centralEnquiry();
    Async<BusResult<BusStatus>> readBusStatus();
    /// Whether the central unit answers at 00:station.
    Async<BusResult<bool>> scanCentralUnitVumoAddr(int station);
    Async<BusResult<bus::Word>> centralEepromRead(int parameter);
    /// Gives the value after the write, which the caller must compare: the unit may not have taken it.
    Async<BusResult<bus::Word>> centralEepromWrite(int parameter, bus::Word value);
    /// Writes the restart command.
    Async<BusResult<bus::Word>> centralRamWrite();

private:
    Vumo(VumoConnectionConfig config, VumoServerConnection server, ClientTimeLimits limits);

    /// The request's path is the route below the connection's bus path.
    template <class Value>
    Async<BusResult<Value>> fetchAndParse(HttpRequest request, ReplyParser<Value> parse);

    /// Sends one of our own telegrams, and gives the payload of its checked reply.
    Async<BusResult<std::string>> genMsg(std::string payload, ModuleIdentifier recipient, bool getReply = true);

    VumoConnectionConfig config_;
    VumoServerConnection server_;
    ClientTimeLimits limits_;
    std::string busPath_;
    bool isOpen_ = true;
    bool lineAnsweredAtOpening_ = false;
    MessageParity parity_ = MessageParity::even;
    int inFlight_ = 0;
    Signal requestEnded_;
};

} // namespace vumo::field
