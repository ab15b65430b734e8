#include <array>
#include <filesystem>
#include <limits>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "bus/codec/bytes.hpp"
#include "bus/tests/support/conversation.hpp"
#include "driver/channel/channel.hpp"
#include "driver/setup/vumo_setup.hpp"
#include "driver/status/applications.hpp"
#include "driver/vumo_driver.h"
#include "simulator/simulator.hpp"
#include "tests/support/temp_folder.hpp"

namespace vumo::driver {
namespace {

using bus::MemType;
using testing::IsEmpty;

constexpr int Patience = 60'000;

class Channel : public testing::Test {
protected:
    ~Channel() override { vumo_close(handle); }

    void OpenNet() { Adopt(vumo_open(building.net_host().c_str(), building.net_port(), Patience, "COM1", 4800)); }
    void OpenSerial() { Adopt(vumo_open("", 0, 0, building.serial_path().c_str(), 38400)); }

    void Adopt(int result) {
        ASSERT_GE(result, 0);
        handle = result;
        app = table.CreateAppClient(0);
    }

    void Apply(const TVumoSetup& setup) const {
        ASSERT_TRUE(setup.SaveInRegistry({}));
        table.RaiseReInitCounter();
    }

    int ErrorOfReading(int group, int station, int parameter = 5) const {
        int value = 0;
        int error = -1;
        vumo_read_ram(handle, group, station, parameter, &value, &error);
        return error;
    }

    int ErrorOfWriting(int value) const {
        int error = -1;
        vumo_write_eeprom(handle, 0, 1, 300, value, &error);
        return error;
    }

    void ExpectEveryCallToReachTheModule() {
        int error = -1;
        int value = 0;
        vumo_write_ram(handle, 0, 1, 5, 0x1234, &error);
        EXPECT_EQ(ErrorOfWriting(0xABCD), VUMO_OK);
        EXPECT_EQ(module.read(MemType::Ram, 5), 0x1234);
        EXPECT_EQ(module.read(MemType::Eeprom, 300), 0xABCD);

        vumo_read_ram(handle, 0, 1, 5, &value, &error);
        EXPECT_EQ(value, 0x1234);
        vumo_read_eeprom(handle, 0, 1, 300, &value, &error);
        EXPECT_EQ(value, 0xABCD);

        std::array<char, VUMO_ENQUIRY_SIZE> text{};
        vumo_enquiry(handle, 0, 1, text.data(), &error);
        EXPECT_THAT(text.data(), testing::StartsWith(module.type()));
        EXPECT_EQ(error, VUMO_OK);
        EXPECT_EQ(Bus().Record().Communication.CommCount, 5);
    }

    TVumoBusStatus Bus() const { return app.value().ListedBuses().at(0); }

    sim::Simulator building;
    const sim::UnitHandle module = building.module("00:01");
    const TVumoApplications table;
    std::optional<TVumoApp> app;
    int handle = -1;
};

TEST_F(Channel, OverTheNetworkItIsListedUntilItIsClosed) {
    OpenNet();
    ExpectEveryCallToReachTheModule();
    EXPECT_EQ(Bus().GetName(), building.net_host());
    EXPECT_TRUE(Bus().Record().NetStatus.Connected);

    vumo_close(handle);

    EXPECT_THAT(table.CreateAppClients(), IsEmpty());
    EXPECT_EQ(ErrorOfReading(0, 1), VUMO_INVALID_CALL);
}

// The record's field holds 31 characters of a port's path: a longer one, as adapters' stable names are, is listed as
// cut, by its end, while the channel uses the whole.
TEST_F(Channel, APortWhosePathDoesNotFitTheRecordIsListedAsCut) {
    const test::TempFolder folder;
    const auto link = (folder / "usb-FTDI_FT232R_USB_UART_A10K8ABC-if00-port0").native();
    std::filesystem::create_symlink(building.serial_path(), link);
    Adopt(vumo_open("", 0, 0, link.c_str(), 38400));
    ExpectEveryCallToReachTheModule();
    EXPECT_EQ(Bus().GetName(), "…" + link.substr(link.size() - 30));
}

TEST_F(Channel, OverASerialPortAnotherStoredValueIsADataError) {
    TVumoSetup setup;
    setup.DefaultDeviceSetup.SerialSetup.Advanced.Timeout = Patience;
    Apply(setup);
    OpenSerial();
    ExpectEveryCallToReachTheModule();

    module.set_faults({.protected_words = {{MemType::Eeprom, 300}}});
    EXPECT_EQ(ErrorOfWriting(1), VUMO_DATA_ERROR);
}

TEST_F(Channel, OverTheNetworkAnotherStoredValueIsADataErrorToo) {
    OpenNet();
    // The central unit answers for its own memory without saying what it stored, unlike a module behind it.
    const auto central = building.central();
    central.set_faults({.protected_words = {{MemType::Eeprom, 300}}});
    const int before = central.read(MemType::Eeprom, 300);
    int error = -1;

    vumo_write_eeprom(handle, 0, 60, 300, before ^ 1, &error);

    EXPECT_EQ(error, VUMO_DATA_ERROR);
    EXPECT_EQ(central.read(MemType::Eeprom, 300), before);
}

TEST_F(Channel, OverTheNetworkAWordThatTheUnitChangesByItselfIsTakenWhenTheBitsThatItKeepsHold) {
    OpenNet();
    const auto central = building.central();
    const auto WriteEeprom = [&](int station, int parameter, int value) {
        int error = -1;
        vumo_write_eeprom(handle, 0, station, parameter, value, &error);
        return error;
    };

    // The central unit sends the watchdog time to its modules and clears the flag that asked for it at once.
    EXPECT_EQ(WriteEeprom(60, 66, 0x801E), VUMO_OK);
    EXPECT_EQ(central.read(MemType::Eeprom, 66), 0x001E);
    central.set_faults({.wrong_read_back = {{MemType::Eeprom, 66}}});
    EXPECT_EQ(WriteEeprom(60, 66, 0x8014), VUMO_DATA_ERROR);
    central.set_faults({});

    // A module keeps that bit as it is written.
    module.write(MemType::Eeprom, 66, 0x0014);
    module.set_faults({.protected_words = {{MemType::Eeprom, 66}}});
    EXPECT_EQ(WriteEeprom(1, 66, 0x8014), VUMO_DATA_ERROR);
    module.set_faults({});

    // A module that is given another station or group answers there, and a restart stores nothing.
    EXPECT_EQ(WriteEeprom(1, 1, 50 << 8), VUMO_OK);
    EXPECT_EQ(module.address(), (bus::VumoAddr{0, 50}));
    EXPECT_EQ(WriteEeprom(50, 0, 0xFFFF), VUMO_OK);
    const bus::Word group = module.read(MemType::Eeprom, 0);
    int error = -1;
    vumo_write_eeprom(handle, 0, 50, 0, (group & 0xFF00) | 61, &error);
    EXPECT_EQ(error, VUMO_OK);
    EXPECT_EQ(module.address(), (bus::VumoAddr{61, 50}));
    module.set_faults({.protected_words = {{MemType::Eeprom, 1}}});
    vumo_write_eeprom(handle, 61, 50, 1, 51 << 8, &error);
    EXPECT_EQ(error, VUMO_DATA_ERROR);
    // The central unit keeps its place whatever that word holds.
    EXPECT_EQ(WriteEeprom(60, 0, central.read(MemType::Eeprom, 0) ^ 0x0001), VUMO_OK);
}

TEST_F(Channel, ARunningChannelTakesUpASavedSetup) {
    TVumoSetup setup;
    setup.DefaultDeviceSetup.SerialSetup.Advanced = {.Repeats = 2, .Timeout = Patience};
    Apply(setup);
    OpenSerial();
    module.set_faults({.corrupt_replies = 2});
    EXPECT_EQ(ErrorOfReading(0, 1), VUMO_OK);

    setup.DefaultDeviceSetup.SerialSetup.Advanced.Repeats = 1;
    Apply(setup);
    module.set_faults({.corrupt_replies = 2});

    EXPECT_EQ(ErrorOfReading(0, 1), VUMO_DATA_ERROR);
    EXPECT_EQ(Bus().Record().SerialSetup.Repeats, 1);
}

TEST_F(Channel, OverTheNetworkAWriteWhoseReadBackLosesTheConnectionIsReadBackOnANewOne) {
    OpenNet();
    // The write, then its read-back, at which the central unit hangs up.
    building.set_faults({.drop_at_command = 2});
    EXPECT_EQ(ErrorOfWriting(0xABCD), VUMO_OK);
    EXPECT_EQ(module.read(MemType::Eeprom, 300), 0xABCD);

    module.set_faults({.protected_words = {{MemType::Eeprom, 300}}});
    building.set_faults({.drop_at_command = 2});
    EXPECT_EQ(ErrorOfWriting(0x1234), VUMO_DATA_ERROR);
    EXPECT_EQ(module.read(MemType::Eeprom, 300), 0xABCD);
}

// The central unit's network interface keeps its host and port when the unit behind it is swapped, or when the laptop
// is taken to another building: the editor's download and its clock go to 00:60, where a damper module may answer in
// the other building. A channel never carries a call to another unit than the one that it met: neither a write that
// is sent again on a new connection, nor the calls after it, until the application opens a channel anew.
TEST(ChannelOverTheNetwork, CarriesNoCallToAnotherUnitBehindTheSamePort) {
    const auto otherBuilding =
        sim::parse_scenario(R"({"central": {"type": "KV3", "address": "00:05", "firmware": "1.40"},
        "modules": [{"type": "QX2", "address": "00:60"}]})");
    constexpr int spare = 100;
    const auto write = [](int handle, int value) {
        int error = -1;
        vumo_write_ram(handle, 0, 60, spare, value, &error);
        return error;
    };
    // New firmware names its own address, the old is known by its identity alone.
    for (const auto* firmware : {"2.2", "2.1"}) {
        SCOPED_TRACE(firmware);
        std::optional<sim::Simulator> building;
        building.emplace(
            sim::parse_scenario(fmt::format(R"({{"central": {{"type": "VR2", "firmware": "{}"}}}})", firmware)));
        const auto port = building->net_port();
        const int handle = vumo_open(building->net_host().c_str(), port, Patience, "COM1", 4800);
        ASSERT_GE(handle, 0);
        EXPECT_EQ(write(handle, 1), VUMO_OK);
        EXPECT_EQ(building->central().read(MemType::Ram, spare), 1);

        building.reset();
        building.emplace(otherBuilding, sim::Options{.net_port = port});
        const auto moduleAt60 = building->module("00:60");
        const auto before = moduleAt60.read(MemType::Ram, spare);
        // The first write finds the old connection closed, and the unit behind the new one another.
        EXPECT_EQ(write(handle, 7), VUMO_BUS_FAILURE);
        EXPECT_EQ(write(handle, 8), VUMO_BUS_FAILURE);
        int value = 0;
        int error = -1;
        vumo_read_ram(handle, 0, 60, spare, &value, &error);
        EXPECT_EQ(error, VUMO_BUS_FAILURE);
        EXPECT_EQ(moduleAt60.read(MemType::Ram, spare), before);
        EXPECT_NE(building->central().read(MemType::Ram, spare), 7);
        vumo_close(handle);

        // Opened anew, the channel reaches the unit that is there now.
        const int reopened = vumo_open(building->net_host().c_str(), port, Patience, "COM1", 4800);
        ASSERT_GE(reopened, 0);
        std::array<char, VUMO_ENQUIRY_SIZE> text{};
        vumo_enquiry(reopened, 0, 60, text.data(), &error);
        EXPECT_EQ(error, VUMO_OK);
        EXPECT_THAT(text.data(), testing::StartsWith("QX2"));
        vumo_close(reopened);
    }
}

TEST_F(Channel, FailuresGiveTheirCodesAndShowInTheRecord) {
    OpenNet();
    EXPECT_EQ(ErrorOfReading(9, 9), VUMO_SILENT);
    EXPECT_EQ(Bus().Error(), "Error 1: Silent (Module 9:9)");

    // A connection that the central unit closed while the channel was idle is made again for the next call, which
    // has not gone; one that it closes in place of a reply fails its call, which may have been acted on.
    building.drop_connections();
    EXPECT_EQ(ErrorOfReading(0, 1), VUMO_OK);
    building.set_faults({.drop_at_command = 1});
    EXPECT_EQ(ErrorOfReading(0, 1), VUMO_BUS_FAILURE);
    EXPECT_FALSE(Bus().Record().NetStatus.Connected);

    EXPECT_EQ(ErrorOfReading(0, 1), VUMO_OK);
    EXPECT_TRUE(Bus().Record().NetStatus.Connected);
    EXPECT_EQ(Bus().Error(), "");

    // A reply that the central unit garbled came from a unit that is there, as over the serial line. A garbled answer
    // to a write tells nothing of what the unit holds.
    building.central().set_faults({.corrupt_replies = 1});
    EXPECT_EQ(ErrorOfReading(0, 1), VUMO_DATA_ERROR);
    building.central().set_faults({.corrupt_replies = 1});
    EXPECT_EQ(ErrorOfWriting(0x4321), VUMO_BUS_FAILURE);
}

TEST_F(Channel, AnImpossibleCallReachesNoBus) {
    OpenNet();
    building.clear_traffic();

    EXPECT_EQ(ErrorOfReading(64, 1), VUMO_INVALID_CALL);
    EXPECT_EQ(ErrorOfReading(0, -1), VUMO_INVALID_CALL);
    EXPECT_EQ(ErrorOfReading(0, 1, 0x10005), VUMO_INVALID_CALL);
    EXPECT_EQ(ErrorOfWriting(0x10000), VUMO_INVALID_CALL);
    EXPECT_THAT(building.commands(), IsEmpty());
}

TEST_F(Channel, AFailedOpenHasATextAndListsNothing) {
    for (const int result : {vumo_open("127.0.0.1", 1, Patience, "", 0), vumo_open("not an address", 1024, 1, "", 0),
                             vumo_open("127.0.0.1", 70'000, 1, "", 0), vumo_open(nullptr, 0, 0, "/dev/null", 4800),
                             vumo_open("", 0, 0, building.serial_path().c_str(), 1234)}) {
        std::array<char, VUMO_ERROR_TEXT_SIZE> text{};
        vumo_error_text(result, text.data());
        EXPECT_LT(result, 0);
        EXPECT_STRNE(text.data(), "") << result;
    }
    EXPECT_THAT(table.CreateAppClients(), IsEmpty());
}

/// A connection whose calls throw from the given parameter on, as one that runs out of memory would.
class TThrowingConnection final : public TConnection {
public:
    bus::Result<void> Open() override { return {}; }
    bus::Result<std::string> Enquire(bus::BusUnit) override { throw std::runtime_error("no memory"); }
    bus::Result<bus::Word> Read(bus::BusUnit, MemType, bus::ParamNumber parameter) override {
        return parameter < 6 ? bus::Result<bus::Word>(1) : throw std::runtime_error("no memory");
    }
    bus::Result<void> Write(bus::BusUnit, MemType, bus::ParamNumber, bus::Word) override {
        throw std::runtime_error("no memory");
    }
};

// The tray program must not show a call that failed inside the driver as going on, with the outcome of the one before.
TEST(ChannelRecord, ACallThatThrowsEndsAsAnInternalError) {
    const TVumoApplications table;
    TChannel channel(0, TNetTarget{"127.0.0.1", 1024, 1000}, TVumoSetup{}, std::make_unique<TThrowingConnection>());
    const auto app = table.CreateAppClient(0);
    const auto bus = app.value().ListedBuses().at(0);
    ASSERT_TRUE(channel.Read(0, 1, MemType::Ram, 5));

    EXPECT_THROW(std::ignore = channel.Read(0, 2, MemType::Ram, 6), std::runtime_error);

    EXPECT_EQ(bus.Record().Communication.State, 0);
    EXPECT_EQ(bus.Record().Communication.CommCount, 2);
    EXPECT_EQ(bus.Error(), "Error 3: Internal error");
    EXPECT_TRUE(bus.Record().NetStatus.Connected);
}

// A data error says that a unit answered, garbled. Where the connection to the central unit broke and what answered the
// new one did not greet as a central unit, nothing answered: the tray's record says so too, with the unit's address.
TEST(ChannelRecord, OnlyAReplyOverAConnectionThatGreetedIsADataError) {
    using bus::Conversation;
    const auto read = [](const bus::NetFields& reply) {
        return Conversation{}.request(bus::NetCommand::ReadRam, {Conversation::handle, "0", "1", "5"}).respond(reply);
    };
    const auto brokenPipe = make_error_code(std::errc::broken_pipe);
    const auto identity = Conversation{}.request(bus::NetCommand::Identity).respond({"VR2 V2.1", "VUMO Net"});
    bus::Peer peer(Conversation{}
                       .connect()
                       .then(identity)
                       .grant_handle()
                       .then(read({"garbled", "F"}))
                       .failure(Conversation::Action::Write, brokenPipe)
                       .open()
                       .reply(bus::to_bytes("HTTP"))
                       .failure(Conversation::Action::Write, brokenPipe)
                       .connect()
                       .grant_handle()
                       .then(identity)
                       .then(read({"4660", "F"})));
    const TVumoApplications table;
    TChannel channel(0, TNetTarget{"127.0.0.1", 1024, 1000}, TVumoSetup{},
                     TConnection::OverNetwork([&](const bus::Executor&) { return peer.owned_net(); }));
    const auto app = table.CreateAppClient(0);
    const auto bus = app.value().ListedBuses().at(0);

    EXPECT_EQ(channel.Read(0, 1, MemType::Ram, 5), std::unexpected(VUMO_DATA_ERROR));
    EXPECT_EQ(bus.Error(), "Error 6: Data error (Module 0:1)");
    EXPECT_EQ(channel.Read(0, 1, MemType::Ram, 5), std::unexpected(VUMO_BUS_FAILURE));
    EXPECT_EQ(bus.Error(), "Error 2: Bus failure (Module 0:1)");
    EXPECT_EQ(channel.Read(0, 1, MemType::Ram, 5), 0x1234);
}

std::string TextOf(int result) {
    std::array<char, VUMO_ERROR_TEXT_SIZE> text{};
    vumo_error_text(result, text.data());
    return text.data();
}

// A user who cannot open a port needs to know which port and why: one that another program holds, one that is no
// terminal, a COM port that the machine lacks. Each failed open keeps its own text, whatever failed after it, and over
// a serial port the text speaks of the port, as no central unit is involved there.
TEST_F(Channel, EachFailedOpenKeepsItsOwnTextOfWhatFailed) {
    OpenSerial();
    const auto port = building.serial_path();
    const std::vector<std::pair<int, std::string>> failed{
        {vumo_open("", 0, 0, port.c_str(), 38400),
         "Serial port unavailable: Cannot lock " + port + ": Resource temporarily unavailable"},
        {vumo_open("", 0, 0, "COM99", 38400),
         "Serial port unavailable: Cannot open COM99 (/dev/ttyS98): No such file or directory"},
        // A COM name in any case is that port, and no file of that name in the working folder.
        {vumo_open("", 0, 0, "com97", 38400),
         "Serial port unavailable: Cannot open com97 (/dev/ttyS96): No such file or directory"},
        {vumo_open("", 0, 0, "Com98", 38400),
         "Serial port unavailable: Cannot open Com98 (/dev/ttyS97): No such file or directory"},
        {vumo_open("", 0, 0, "/dev/null", 38400),
         "Serial port unavailable: Cannot open /dev/null: Inappropriate ioctl for device"},
        // Over the network the text names the address and the system's reason.
        {vumo_open("127.0.0.1", 1, Patience, "", 0),
         "Central unit unreachable: Cannot connect to 127.0.0.1:1: Connection refused"},
        {vumo_open("central.local", 1024, Patience, "", 0),
         R"(Central unit unreachable: Cannot connect to "central.local": it is no IPv4 or IPv6 address, and host )"
         "names are not looked up"},
    };

    // Asked afterwards, in another order, and on another thread than the one that opened.
    std::thread([&] {
        for (const auto& [result, text] : failed | std::views::reverse) {
            EXPECT_LT(result, 0);
            EXPECT_EQ(TextOf(result), text);
        }
    }).join();

    // Once more opens have failed than texts are kept, an early one says that its text is gone, and gives no other's.
    int last = 0;
    for (int open = 0; open < 64; ++open) {
        last = vumo_open("", 0, 0, "/dev/null", 38400);
    }
    for (const auto& [result, text] : failed) {
        EXPECT_EQ(TextOf(result), fmt::format("The driver no longer knows why the open with the result {} failed: it "
                                              "keeps the texts of the last 64 opens that failed",
                                              result));
    }
    EXPECT_EQ(TextOf(last), "Serial port unavailable: Cannot open /dev/null: Inappropriate ioctl for device");
    // A result that no call gave has no reason to show, also where its number looks like one that a failed open gives.
    for (const int result : {-500, -VUMO_SILENT, -VUMO_DATA_ERROR}) {
        EXPECT_EQ(TextOf(result), fmt::format("No call of the driver gives the result {}", result));
    }
    // Nor one from the range of failed opens that none of this program's has given, as one kept from another run.
    const int made = last - 1;
    for (const int result : {made, made - 17, std::numeric_limits<int>::min()}) {
        EXPECT_EQ(TextOf(result), fmt::format("No open of this program has failed with the result {}", result));
    }
    // A handle is a result too, but no error.
    EXPECT_EQ(TextOf(100), "The result 100 is no error of the driver");
    EXPECT_EQ(TextOf(-VUMO_INVALID_CALL), "Invalid call");
    EXPECT_EQ(TextOf(VUMO_SILENT), "Silent");
}

// Callers written for the system whose names COM ports have also name them COM9: and \\.\COM9. Each is that port, as
// COM9 is, and no file in the working folder: such a file is no port, and a name that is neither a COM port nor a
// device's path, COM01 among them, is refused before anything is opened.
TEST_F(Channel, APortIsNamedAsACOMPortOrByItsDevicesPathAndNeverByAFileInTheWorkingFolder) {
    const test::TempFolder folder;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    const auto restore = [&] { std::filesystem::current_path(previous); };
    const auto noPort = [](std::string_view name) {
        return fmt::format(R"(Serial port unavailable: "{}" names no serial port: name a COM port (COM1 or \\.\COM1) )"
                           R"(or a device by its path (/dev/ttyUSB0))",
                           name);
    };
    const std::pair<std::string, std::string> cases[] = {
        {"COM97:", "Serial port unavailable: Cannot open COM97: (/dev/ttyS96): No such file or directory"},
        {R"(\\.\COM98)", R"(Serial port unavailable: Cannot open \\.\COM98 (/dev/ttyS97): No such file or directory)"},
        {R"(\\.\com99)", R"(Serial port unavailable: Cannot open \\.\com99 (/dev/ttyS98): No such file or directory)"},
        {"port", noPort("port")},
        {"COM0", noPort("COM0")},
        {"COM01", noPort("COM01")},
        {R"(\\.\COM01)", noPort(R"(\\.\COM01)")},
        {"COM-1", noPort("COM-1")},
        {"COM9x", noPort("COM9x")},
        {R"(\\.\COM9:)", noPort(R"(\\.\COM9:)")},
        {"ttys/0", noPort("ttys/0")},
    };
    for (const auto& [name, text] : cases) {
        // A file of the name in the working folder leads to a port that works.
        std::filesystem::create_directories((folder / name).parent_path());
        std::filesystem::create_symlink(building.serial_path(), folder / name);

        const int result = vumo_open("", 0, 0, name.c_str(), 38400);

        EXPECT_LT(result, 0) << name;
        EXPECT_EQ(TextOf(result), text);
        vumo_close(result);
    }
    // The setup's port name, which the tray program takes as typed, is held to the same rule.
    TVumoSetup setup;
    setup.DefaultDeviceSetup.SerialSetup.CommPort = "port";
    Apply(setup);
    EXPECT_EQ(TextOf(vumo_open("", 0, 0, "", 38400)), noPort("port"));
    EXPECT_THAT(table.CreateAppClients(), IsEmpty());
    restore();
}

} // namespace
} // namespace vumo::driver
