#include <gmock/gmock.h>

#include "driver/status/fields.hpp"
#include "tray/model/bus_alarms.hpp"

namespace vumo::tray {
namespace {

using enum TLight;

constexpr std::uint32_t Now = 100'000;

class BusAlarms : public testing::Test {
protected:
    /// The serial bus "COM<number>", whose last communication was with module 1:5.
    driver::RVumoBusStatus& SetBus(int number, int errorCode, std::uint32_t idleTime = 0) {
        auto& record = application.Record().Busses.at(number - 1);
        record = {.Active = true, .ErrorCode = errorCode, .ErrorModule = 5, .ErrorGroup = 1};
        record.Communication.LastCommTime = Now - idleTime;
        driver::WriteTextField(record.SerialSetup.CommPort, "COM" + std::to_string(number));
        return record;
    }

    TTrayState Poll() { return alarms.Poll({&application, 1}, Now); }

    const driver::TVumoApp application{0};
    TBusAlarms alarms;
};

TEST_F(BusAlarms, TheLightFollowsTheLastTwoSeconds) {
    EXPECT_EQ(Poll().Light, Off);
    for (const auto& [code, idleTime, light] : std::initializer_list<std::tuple<int, std::uint32_t, TLight>>{
             {VUMO_OK, 1999, Green},
             {VUMO_OK, 2000, Grey},
             {VUMO_SILENT, 0, Yellow},
             {VUMO_BUS_FAILURE, 0, RedCross},
             {VUMO_BAD_BUS_LEVEL, 0, RedCross},
             {99, 0, RedCross},
             {VUMO_DATA_ERROR, 0, RedDot},
             {VUMO_DOUBLE_ADDRESSED, 0, RedDot},
             {VUMO_DATA_ERROR, 2000, Grey},
         }) {
        SetBus(1, code, idleTime);
        EXPECT_EQ(Poll().Light, light) << "code " << code << " after " << idleTime;
    }
}

TEST_F(BusAlarms, TheFailingBusIsNamedOnceAndItsBalloonGoesWhenItRecovers) {
    SetBus(1, VUMO_SILENT);
    SetBus(2, VUMO_BUS_FAILURE);
    SetBus(3, VUMO_OK);

    const auto first = Poll();
    EXPECT_EQ(first.Hint, "VUMO Driver - COM2 Error 2: Bus failure (Module 1:5)");
    EXPECT_EQ(first.NewBalloon, "VUMO COM2 Error 2: Bus failure (Module 1:5)\r");
    const auto second = Poll();
    EXPECT_FALSE(second.NewBalloon || second.HideBalloon);

    SetBus(2, VUMO_OK);
    const auto recovered = Poll();
    EXPECT_TRUE(recovered.HideBalloon);
    EXPECT_EQ(recovered.Hint, "VUMO Driver - COM1 Error 1: Silent (Module 1:5)");
    EXPECT_FALSE(Poll().HideBalloon);

    SetBus(2, VUMO_BUS_FAILURE);
    EXPECT_TRUE(Poll().NewBalloon);
}

TEST_F(BusAlarms, AShortCircuitThatHasPassedIsStillAnnounced) {
    auto& record = SetBus(1, VUMO_OK, 5000);
    record.SerialStatus.NewShorted = true;

    const auto state = Poll();

    EXPECT_EQ(state.Light, RedCross);
    EXPECT_EQ(state.NewBalloon, "VUMO COM1 Error 5: Bad bus level\r");
    EXPECT_FALSE(record.SerialStatus.NewShorted);
    EXPECT_EQ(Poll().Light, Grey);
}

} // namespace
} // namespace vumo::tray
