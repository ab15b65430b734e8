// How the driver judges a write by what the unit gives after it, on either link, against a line that plays the unit's
// part step by step: the answer on the serial line, the read-back over the network.

#include <cctype>
#include <string>

#include <gmock/gmock.h>

#include "bus/codec/numbers.hpp"
#include "bus/net/net_transport.hpp"
#include "bus/parameter.hpp"
#include "bus/serial/serial_connection.hpp"
#include "bus/tests/support/conversation.hpp"
#include "driver/channel/connection.hpp"

namespace vumo::driver {
namespace {

using bus::Conversation;
using bus::MemType;
using bus::NetCommand;
using bus::ParamNumber;
using bus::VumoAddr;
using bus::Word;

constexpr auto ram = MemType::Ram;
constexpr auto eeprom = MemType::Eeprom;
constexpr VumoAddr module = Conversation::module;
constexpr VumoAddr central{0, 60};

// On the serial line, to the module at 00:01.

Conversation Reads(MemType memory, ParamNumber parameter, Word held) {
    return Conversation{}.ask(bus::encode_param_header(memory, parameter)).answer(bus::hex4_text(held));
}

Conversation Writes(MemType memory, ParamNumber parameter, Word value, Word answer) {
    return Conversation{}.ask(bus::encode_param_header_write(memory, parameter, value)).answer(bus::hex4_text(answer));
}

Conversation Names(std::string_view type) {
    return Conversation{}.ask("\x05").answer(type);
}

// Over the network, to the unit at `unit`.

bus::NetFields Addressed(VumoAddr unit, std::initializer_list<int> more = {}) {
    bus::NetFields fields{Conversation::handle, bus::decimal_text(unit.group), bus::decimal_text(unit.station)};
    for (const int field : more) {
        fields.push_back(bus::decimal_text(field));
    }
    return fields;
}

Conversation NetReads(VumoAddr unit, MemType memory, ParamNumber parameter, Word held) {
    return Conversation{}
        .request(memory == ram ? NetCommand::ReadRam : NetCommand::ReadEeprom, Addressed(unit, {parameter}))
        .respond({bus::decimal_text(held), "F"});
}

Conversation NetWrites(VumoAddr unit, MemType memory, ParamNumber parameter, Word value) {
    return Conversation{}
        .request(memory == ram ? NetCommand::WriteRam : NetCommand::WriteEeprom, Addressed(unit, {parameter, value}))
        .respond({"F"});
}

Conversation NetNames(VumoAddr unit, const std::string& type) {
    return Conversation{}.request(NetCommand::TypeEnquiry, Addressed(unit)).respond({type, "F"});
}

struct Judged {
    std::string what;
    bool net;
    VumoAddr unit;
    MemType memory;
    ParamNumber parameter;
    Word sent;
    /// Everything on the line after it has been opened.
    Conversation line;
    bool taken;
};

void PrintTo(const Judged& example, std::ostream* out) {
    *out << example.what;
}

constexpr Word restart = 0xFFFF;
// The central unit's word of outputs: its LEDs, and OUT4 among the relays.
constexpr ParamNumber outputs = 56;
constexpr Word okLed = 0x0010;
constexpr Word alarmLed = 0x0020;
constexpr Word out4 = 0x0008;

const Judged examples[] = {
    {"a restart that the module answers with its old word", false, module, eeprom, 0, restart,
     Writes(eeprom, 0, restart, 0x0700), true},
    {"a restart in RAM likewise", false, module, ram, 0, restart, Writes(ram, 0, restart, 0x0000), true},
    {"another word than sent", false, module, eeprom, 300, 0x1234, Writes(eeprom, 300, 0x1234, 0x1235), false},
    {"a new group that the module stored otherwise", false, module, eeprom, 0, 0x0705,
     Writes(eeprom, 0, 0x0705, 0x0704), false},
    // The types judge RAM 8 otherwise, so the module is asked what it is first, and read first where it drives bits
    // there. Bit 7 of an N27 follows its terminal and has changed since the read before the write, which leaves it
    // alone.
    {"an N27's terminal that changed by itself", false, module, ram, 8, 0x0011,
     Names("N27 V1.27:123").then(Reads(ram, 8, 0x0010)).then(Writes(ram, 8, 0x0011, 0x0091)), true},
    {"an N27's output that it did not take", false, module, ram, 8, 0x0011,
     Names("N27 V1.27:123").then(Reads(ram, 8, 0x0010)).then(Writes(ram, 8, 0x0011, 0x0090)), false},
    // An LG1 keeps its outputs as written, and drives none of RAM 8.
    {"an LG1's outputs stored otherwise", false, module, ram, 8, 0x0001,
     Names("LG1 V1.30:123").then(Writes(ram, 8, 0x0001, 0x0081)), false},
    {"a damper module's identification word stored otherwise", false, module, ram, 8, 0x0011,
     Names("QX2 V3.86:9AF").then(Writes(ram, 8, 0x0011, 0x0091)), false},
    {"an identify that a damper module identified by hand took", false, module, ram, 8, 0x0100,
     Names("QX2 V3.86:9AF").then(Writes(ram, 8, 0x0100, 0x8100)), true},

    {"a restart over the network which is not read back", true, module, eeprom, 0, restart,
     NetWrites(module, eeprom, 0, restart), true},
    {"an N27's terminal over the network", true, module, ram, 8, 0x0011,
     NetNames(module, "N27 V1.27:123")
         .then(NetReads(module, ram, 8, 0x0010))
         .then(NetWrites(module, ram, 8, 0x0011))
         .then(NetReads(module, ram, 8, 0x0091)),
     true},
    {"a damper module's identification word over the network", true, module, ram, 8, 0x0011,
     NetNames(module, "QX2 V3.86:9AF").then(NetWrites(module, ram, 8, 0x0011)).then(NetReads(module, ram, 8, 0x0091)),
     false},
    // The identify bit clears once the module has taken it.
    {"an identify that a T03 took over the network", true, module, ram, 8, 0x0105,
     NetNames(module, "T03 V1.2.0").then(NetWrites(module, ram, 8, 0x0105)).then(NetReads(module, ram, 8, 0x0005)),
     true},
    {"a T03's relay that it did not take", true, module, ram, 8, 0x0010,
     NetNames(module, "T03 V1.2.0").then(NetWrites(module, ram, 8, 0x0010)).then(NetReads(module, ram, 8, 0x0000)),
     false},
    // An LED lights between the write of OUT4 and its read-back.
    {"OUT4 while the central unit lights its alarm", true, central, ram, outputs, okLed | out4,
     NetNames(central, "VR2 V2.2")
         .then(NetReads(central, ram, outputs, okLed))
         .then(NetWrites(central, ram, outputs, okLed | out4))
         .then(NetReads(central, ram, outputs, alarmLed | out4)),
     true},
    {"OUT4 that the central unit refused", true, central, ram, outputs, okLed | out4,
     NetNames(central, "VR2 V2.2")
         .then(NetReads(central, ram, outputs, okLed))
         .then(NetWrites(central, ram, outputs, okLed | out4))
         .then(NetReads(central, ram, outputs, alarmLed)),
     false},
    {"a bit that the central unit does not drive, changed", true, central, ram, outputs, okLed | out4,
     NetNames(central, "VR2 V2.2")
         .then(NetReads(central, ram, outputs, okLed))
         .then(NetWrites(central, ram, outputs, okLed | out4))
         .then(NetReads(central, ram, outputs, okLed | out4 | 0x0100)),
     false},
    // The central unit's clock may tick between the write of a second and its read-back, but not run back.
    {"a second that the clock counted on from", true, central, ram, 53, 59,
     NetWrites(central, ram, 53, 59).then(NetReads(central, ram, 53, 0)).then(NetNames(central, "VR2 V2.2")), true},
    {"a second that the central unit refused", true, central, ram, 53, 30,
     NetWrites(central, ram, 53, 30).then(NetReads(central, ram, 53, 12)), false},
    // On the serial line a running clock answers the word as written and then counts on from the time that it keeps,
    // so the word is read back there too.
    {"a second that the running clock overwrote after its answer", false, module, ram, 53, 30,
     Writes(ram, 53, 30, 30).then(Reads(ram, 53, 12)), false},
    {"a second that the clock counted on from after its answer", false, module, ram, 53, 59,
     Writes(ram, 53, 59, 59).then(Reads(ram, 53, 0)).then(Names("VR2 V2.2")), true},
    {"a second that the held clock keeps", false, module, ram, 53, 30, Writes(ram, 53, 30, 30).then(Reads(ram, 53, 30)),
     true},
};

class DriverWrite : public testing::TestWithParam<Judged> {};

TEST_P(DriverWrite, IsJudgedByTheUnitsOwnRuleForTheWord) {
    const auto& example = GetParam();
    bus::Peer peer(example.net ? Conversation{}
                                     .connect()
                                     .request(bus::NetCommand::Identity)
                                     .respond({"VR2 V2.1", "VUMO Net"})
                                     .grant_handle()
                                     .then(example.line)
                               : Conversation{}.open().then(example.line));
    const auto connection = example.net
                                ? TConnection::OverNetwork([&](const bus::Executor&) { return peer.owned_net(); })
                                : TConnection::OverSerial([&](const bus::Executor&) { return peer.serial(); });

    const auto written = connection->Write(example.unit, example.memory, example.parameter, example.sent);

    EXPECT_EQ(written.has_value(), example.taken);
    if (!written) {
        EXPECT_EQ(written.error(), bus::ErrorKind::InvalidValue);
    }
}

// A unit is asked what it is once, until a write may have moved it, set it up anew or put another unit in its place:
// the line holds no other enquiry, so a second one fails the write that asks it.
TEST(DriverWriteOverTheSerialLine, AsksAUnitWhatItIsOnceUntilItsAddressIsWritten) {
    bus::Peer peer(Conversation{}
                       .open()
                       .then(Names("QX2 V3.86:9AF"))
                       .then(Writes(ram, 8, 0x0010, 0x0010))
                       .then(Writes(ram, 8, 0x0011, 0x0011))
                       .then(Writes(eeprom, 1, 0x0100, 0x0100))
                       .then(Names("N27 V1.27:123"))
                       .then(Reads(ram, 8, 0x0010))
                       .then(Writes(ram, 8, 0x0011, 0x0091)));
    const auto connection = TConnection::OverSerial([&](const bus::Executor&) { return peer.serial(); });

    EXPECT_TRUE(connection->Write(module, ram, 8, 0x0010));
    EXPECT_TRUE(connection->Write(module, ram, 8, 0x0011));
    EXPECT_TRUE(connection->Write(module, eeprom, 1, 0x0100));
    EXPECT_TRUE(connection->Write(module, ram, 8, 0x0011));
}

INSTANTIATE_TEST_SUITE_P(Answers, DriverWrite, testing::ValuesIn(examples), [](const auto& info) {
    std::string name;
    for (const char c : info.param.what) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
            name += c;
        }
    }
    return name;
});

} // namespace
} // namespace vumo::driver
