#include <fmt/core.h>
#include <gmock/gmock.h>

#include "platform/settings/registry.hpp"
#include "tests/support/must.hpp"
#include "tray/model/grid_rows.hpp"
#include "tray/model/tools.hpp"

namespace vumo::tray {
namespace {

using test::must;
using testing::ElementsAre;

TEST(GridRows, ABusShowsItsValuesInOrderOfName) {
    driver::RVumoBusStatus record{
        .ErrorCode = VUMO_SILENT,
        .Communication = {.CommCount = 7, .LastCommTime = 125'000, .CycleTime = 250, .ErrorTime = 1000},
        .SerialSetup = {.CommPort = {'C', 'O', 'M', '1'}, .Baudrate = driver::EBaudrates{200}, .Timeout = 20},
        .SerialStatus = {.Shorted = 36526.5}};

    std::vector<std::string> lines;
    for (const auto& row : BusRows(driver::TVumoBusStatus(record), 126'000, [](auto) { return "noon"; })) {
        lines.push_back(row.Path + '=' + row.Value);
    }

    EXPECT_THAT(lines, ElementsAre("Address=0", "ComPeriod=0 ms", "Communications=7", "CycleTime=250 ms",
                                   R"(DeviceSetup\Baudrate=unknown code 200)", R"(DeviceSetup\CommFormat=f8e1)",
                                   R"(DeviceSetup\CommPort=COM1)", R"(DeviceSetup\Repeats=0)",
                                   R"(DeviceSetup\Timeout=20 ms)", "Error=Error 1: Silent (Module 0:0)",
                                   "ErrorTime=2 m 5 s", "Group=0", "Shorted=noon", "State=0", "TimeBetweenCom=0 ms"));
}

// The driver runs a bus at 38400 baud too, one rate beyond the setup's list, and any program may write a record.
TEST(GridRows, ABusShowsTheRateThatItRunsAtAndNoCodeAsIfItWereAValue) {
    const auto shown = [](driver::EBaudrates baudrate, driver::ECommFormats format) {
        driver::RVumoBusStatus record{.SerialSetup = {.Baudrate = baudrate, .CommFormat = format}};
        std::vector<std::string> values;
        for (const auto& row : BusRows(driver::TVumoBusStatus(record), 0, [](auto) { return ""; })) {
            if (row.Path.starts_with(R"(DeviceSetup\Baudrate)") || row.Path.starts_with(R"(DeviceSetup\CommFormat)")) {
                values.push_back(row.Value);
            }
        }
        return values;
    };

    EXPECT_THAT(shown(driver::EBaudrates::bd300, driver::ECommFormats::f8o1), ElementsAre("bd300", "f8o1"));
    EXPECT_THAT(shown(driver::EBaudrates::bd19200, driver::ECommFormats::f8e1), ElementsAre("bd19200", "f8e1"));
    EXPECT_THAT(shown(driver::EBaudrates{7}, driver::ECommFormats{3}), ElementsAre("38400", "unknown code 3"));
    EXPECT_THAT(shown(driver::EBaudrates{8}, driver::ECommFormats{255}),
                ElementsAre("unknown code 8", "unknown code 255"));
}

TEST(GridRows, ADurationBeginsWithItsLargestUnit) {
    EXPECT_EQ(DurationText(999), "0 s");
    EXPECT_EQ(DurationText(3'605'000), "1 h 0 m 5 s");
    EXPECT_EQ(DurationText(90'061'000), "1 d 1 h 1 m 1 s");
}

TEST(GridRows, TheSetupRefusesWhatIsOutOfRangeOrNoPlainNumber) {
    constexpr auto port = R"(DefaultDeviceSetup\NetSetup\PortNumber)";
    constexpr auto group = R"(General\CycleTimeAddress\GroupAdress)";
    constexpr auto timeout = R"(General\ErrorTimeout)";
    driver::TVumoSetup setup;

    for (const auto& [path, text, message] : std::initializer_list<std::array<std::string_view, 3>>{
             {port, "1023", "Invalid value (allowed: 1024 - 65535)"},
             {group, "64", "Invalid value (allowed: 0 - 63)"},
             {group, "-70x", "Invalid value (allowed: 0 - 63)"},
             {timeout, "-1", "Invalid value (allowed: 0 - )"},
             {R"(DefaultDeviceSetup\SerialSetup\Advanced\Repeats)", "-1", "Invalid value (allowed: 0 - )"},
             {timeout, "5 ms", "Invalid property value."},
             {timeout, "99999999999", "Invalid property value."},
         }) {
        EXPECT_EQ(SetSetupValue(setup, path, text), std::unexpected(std::string(message))) << text;
    }
    EXPECT_EQ(setup.General.ErrorTimeout, 1000);

    EXPECT_TRUE(SetSetupValue(setup, group, "63"));
    EXPECT_EQ(setup.General.CycleTimeAddress.GroupAdress, 63);
}

// Nor on a network port that TCP has not, or with a time-out of 0, where a program leaves them to the setup.
TEST(GridRows, TheSetupTakesOnlyANetworkPortAndTimeOutThatTheDriverTakes) {
    constexpr auto port = R"(DefaultDeviceSetup\NetSetup\PortNumber)";
    constexpr auto timeout = R"(DefaultDeviceSetup\NetSetup\NetTimeout)";
    driver::TVumoSetup setup;
    for (const auto& [path, text, message] : std::initializer_list<std::array<std::string_view, 3>>{
             {port, "65536",
              "Invalid value (allowed: 1024 - 65535): 65536 is no network port.\nThe setup keeps 1024, "
              "and buses that are open keep their ports."},
             {port, "70000x",
              "Invalid value (allowed: 1024 - 65535): 70000 is no network port.\nThe setup keeps "
              "1024, and buses that are open keep their ports."},
             {timeout, "0",
              "Invalid value (allowed: 1 - ): the driver opens no network bus that waits 0 ms for a "
              "reply.\nThe setup keeps 2000 ms, and buses that are open keep theirs."},
         }) {
        EXPECT_EQ(SetSetupValue(setup, path, text), std::unexpected(std::string(message))) << text;
    }
    // A time-out below 0 is told the range that the driver takes, not that 0 would do.
    EXPECT_EQ(SetSetupValue(setup, timeout, "-5"), std::unexpected(std::string("Invalid value (allowed: 1 - )")));
    EXPECT_TRUE(SetSetupValue(setup, port, "65535"));
    EXPECT_TRUE(SetSetupValue(setup, timeout, "1"));
    EXPECT_EQ(setup.DefaultDeviceSetup.NetSetup.PortNumber, 65535);
    EXPECT_EQ(setup.DefaultDeviceSetup.NetSetup.NetTimeout, 1);
    EXPECT_THAT(StoredNetSetupProblems(setup), testing::IsEmpty());
    // As a setup that an older program stored, or that was written by hand.
    setup.DefaultDeviceSetup.NetSetup.PortNumber = 70000;
    setup.DefaultDeviceSetup.NetSetup.NetTimeout = -5;
    EXPECT_THAT(StoredNetSetupProblems(setup),
                ElementsAre("The stored PortNumber 70000 is no network port. The driver opens no network bus that "
                            "leaves its port to the setup: give one of 1024 - 65535.",
                            "The stored NetTimeout of -5 ms leaves no time for a reply. The driver opens no network "
                            "bus that leaves its time-out to the setup: give 1 ms or more."));
}

// The driver opens no bus on a port name that names no port, and leaves a bus that is open on its port: the setup
// takes only names that it takes, and says what it keeps.
TEST(GridRows, TheSetupTakesOnlyAPortNameThatTheDriverTakes) {
    constexpr auto commPort = R"(DefaultDeviceSetup\SerialSetup\CommPort)";
    driver::TVumoSetup setup;
    for (const std::string_view name : {"COM2", "com3:", R"(\\.\COM12)", "/dev/serial/by-id/usb-FTDI-port0"}) {
        EXPECT_TRUE(SetSetupValue(setup, commPort, name)) << name;
        EXPECT_EQ(setup.DefaultDeviceSetup.SerialSetup.CommPort, name);
        EXPECT_EQ(StoredPortNameProblem(setup), std::nullopt);
    }
    ASSERT_TRUE(SetSetupValue(setup, commPort, "COM2"));
    for (const std::string_view name : {"COM01", "COM0", "ttyUSB0", "COM2 ", ""}) {
        EXPECT_EQ(SetSetupValue(setup, commPort, name),
                  std::unexpected(fmt::format(R"(Invalid value (allowed: COM1 and up, as COMn, COMn: or \\.\COMn, or )"
                                              R"(a device's path such as /dev/ttyUSB0): "{}" names no serial port.)"
                                              "\nThe setup keeps COM2, and buses that are open keep their ports.",
                                              name)))
            << name;
        EXPECT_EQ(setup.DefaultDeviceSetup.SerialSetup.CommPort, "COM2");
    }
    // As a setup that an older program stored, or that was written by hand.
    setup.DefaultDeviceSetup.SerialSetup.CommPort = "COM01";
    EXPECT_EQ(StoredPortNameProblem(setup),
              R"(The stored CommPort "COM01" names no serial port. The driver opens no bus on it, and buses that are )"
              R"(open keep their ports: name a COM port (COM1, COM1: or \\.\COM1) or a device by its path )"
              "(/dev/ttyUSB0).");
}

TEST(Tools, EverySubkeyThatHoldsAValueIsATool) {
    const platform::RegistryKey tools(platform::RegistryRoot::User, R"(Software\VUMO\Tools)");
    must(tools.subkey("Empty").create());
    must(tools.subkey(R"(Nested\Deeper)").write("Note", "x"));
    must(tools.subkey("Viewer").write("ExePath", "viewer"));
    std::vector<std::string> problems;

    const auto loaded = LoadTools([&](const std::string& problem) { problems.push_back(problem); });

    std::vector<std::string> lines;
    for (const auto& tool : loaded) {
        lines.push_back(tool.Name + '=' + tool.Path + ' ' + tool.Arg);
    }
    EXPECT_THAT(lines, testing::UnorderedElementsAre("Nested= ", "Viewer=viewer "));
    EXPECT_THAT(problems, testing::IsEmpty());
}

TEST(Tools, OnlyBlanksAndQuotesSplitArguments) {
    EXPECT_THAT(SplitArguments(R"( -a  "b c"d "" $(e);* )"), ElementsAre("-a", "b cd", "", "$(e);*"));
}

} // namespace
} // namespace vumo::tray
