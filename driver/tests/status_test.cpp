#include <algorithm>
#include <string>
#include <utility>

#include <gmock/gmock.h>

#include "driver/status/fields.hpp"
#include "driver/status/published_bus.hpp"
#include "platform/processes/process.hpp"
#include "tests/support/child_process.hpp"

namespace vumo::driver {
namespace {

using namespace std::chrono;
using testing::IsEmpty;
using testing::SizeIs;

TEST(Applications, AProcessIsListedWhileItHasABus) {
    const TVumoApplications table;
    RVumoBusStatus record{.BusType = EBusTypes::ENetBus};
    WriteTextField(record.NetSetup.ServerAddress, "10.0.0.7");
    std::optional<TPublishedBus> first(std::in_place, record);
    std::optional<TPublishedBus> second(std::in_place, RVumoBusStatus{});

    const auto clients = table.CreateAppClients();
    ASSERT_THAT(clients, SizeIs(1));
    EXPECT_EQ(clients[0].Application(), "driver_tests");
    EXPECT_THAT(clients[0].Path(), testing::EndsWith("/test/"));
    ASSERT_THAT(clients[0].ListedBuses(), SizeIs(2));
    EXPECT_EQ(clients[0].ListedBuses()[0].GetName(), "10.0.0.7");

    const auto countBefore = table.UpdateCount();
    first.reset();
    EXPECT_THAT(clients[0].ListedBuses(), SizeIs(1));
    EXPECT_GT(table.UpdateCount(), countBefore);

    second.reset();
    EXPECT_THAT(table.CreateAppClients(), IsEmpty());
}

TEST(Applications, CleaningFreesTheSlotsOfEndedApplicationsOnly) {
    const TVumoApplications table;
    const TMapMemory<RVumoStatus> raw(ApplicationTableName);
    test::ChildProcess ended({.program = "true"});
    ended.wait();
    const TVumoApp heldOpen(1);
    const TVumoApp alive(2);
    raw.Mem().VumoAppProcIDs[0] = platform::own_process_id(); // It has no block.
    raw.Mem().VumoAppProcIDs[1] = ended.id();
    raw.Mem().VumoAppProcIDs[2] = platform::own_process_id();

    table.CleanTerminated();

    const auto clients = table.CreateAppClients();
    ASSERT_THAT(clients, SizeIs(1));
    EXPECT_EQ(clients[0].Slot(), 2);
    EXPECT_EQ(table.UpdateCount(), 3);
    EXPECT_FALSE(TVumoApp(0).Existed());
}

TEST(Applications, ANewOwnerOfASlotDoesNotInheritItsBuses) {
    const TVumoApp leftBehind(0);
    leftBehind.Record().Busses[5].Active = true;

    const TPublishedBus bus({});

    EXPECT_THAT(leftBehind.ListedBuses(), SizeIs(1));
}

TEST(Applications, RecordsOfNoKnownKindAndTheLastOneAreNotListed) {
    const TVumoApp app(0);
    app.Record().Busses[0] = {.Active = 7, .BusType = EBusTypes{2}};
    app.Record().Busses[99].Active = 7;

    EXPECT_THAT(app.ListedBuses(), IsEmpty());
    EXPECT_TRUE(app.CreateVumoBusStatus(100));
}

TEST(BusStatus, ErrorTextsNameTheModuleWhereItCanBeAtFault) {
    EXPECT_EQ(DescribeError(0, 1, 5), "");
    EXPECT_EQ(DescribeError(2, 1, 5), "Error 2: Bus failure (Module 1:5)");
    EXPECT_EQ(DescribeError(5, 1, 5), "Error 5: Bad bus level");
    EXPECT_EQ(DescribeError(-9, 1, 5), "Error -9:  (Module 1:5)");
}

TEST(BusStatus, TimesSurviveTheWrapOfTheTick) {
    RVumoBusStatus record{.Communication = {.CycleTime = 250}};
    const TVumoBusStatus bus(record);
    const std::uint32_t beforeWrap = 0xFFFF'FF00;

    bus.CommDone(0, 1, VUMO_SILENT, beforeWrap - 500);
    bus.CommDone(0, 2, VUMO_DATA_ERROR, beforeWrap);

    EXPECT_EQ(bus.ErrorTime(beforeWrap + 1000), 1500U);
    EXPECT_EQ(bus.CycleTime(beforeWrap + 29'999), 250);
    EXPECT_EQ(bus.CycleTime(beforeWrap + 30'000), 0);
    EXPECT_EQ(bus.IdleTime(beforeWrap - 1), 0U);

    bus.CommDone(0, 2, VUMO_OK, 10);
    EXPECT_EQ(bus.ErrorTime(20), 0U);
}

TEST(Fields, TextsStayInsideTheirFieldAndOnlyDatesBecomeTimes) {
    TextField<4> field{'C', 'O', 'M', '\xE4'};
    EXPECT_EQ(ReadTextField(field), "COMä");
    WriteTextField(field, "åäöx");
    EXPECT_EQ(ReadTextField(field), "åäö");

    EXPECT_EQ(ToLocalTime(36526.75), local_days(2000y / 1 / 1) + 18h);
    for (const double noDate : {0.0, -1.0, 1e300, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_FALSE(ToLocalTime(noDate)) << noDate;
    }
}

// The tray program shows a port's path and a program's as their fields hold them: a path cut to fit must say so, and
// keep the end by which a device or a program is known.
TEST(Fields, APathThatDoesNotFitItsFieldShowsThatItWasCut) {
    const std::string byId = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K8ABC-if00-port0";
    const std::pair<std::string, std::string> cases[] = {
        {"/dev/ttyUSB0", "/dev/ttyUSB0"},
        {std::string(31, 'p'), std::string(31, 'p')},
        {std::string(32, 'p'), "…" + std::string(30, 'p')},
        {byId, "…" + byId.substr(byId.size() - 30)},
        {"/dev/serial/by-id/usb-Åbo_Elektronik_Mätbox-port0", "…sb-Åbo_Elektronik_Mätbox-port0"},
    };
    for (const auto& [path, shown] : cases) {
        TextField<32> field{};
        std::ranges::fill(field, 'x');
        WritePathField(field, path);
        EXPECT_EQ(ReadTextField(field), shown) << path;
    }
}

} // namespace
} // namespace vumo::driver
