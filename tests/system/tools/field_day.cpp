// Field Manager on a factory-new building, for a scenario of the pages that works the same bus with the workbench.
// The window, states, workers and workbench are the real ones; the building lives in this process.
//
// It prints {"net": "host:port"}, the central unit's address, then takes a step to a line and answers each with a line
// that begins with "done" or "error: ":
//
//     address   gives out 00:01 onwards on the sequential addressing screen, as each module's button is pressed
//     service   searches, tests every damper module, opens the form of 00:05, and resets a smoke detector at 00:01

#include <iostream>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "fieldapp/app/dff/dff_utils.hpp"
#include "fieldapp/app/tests/support/field_rig.hpp"
#include "fieldapp/app/tests/support/window_driver.hpp"
#include "platform/processes/process.hpp"
#include "tests/support/must.hpp"
#include "tests/support/paths.hpp"

namespace vumo::field {
namespace {

using namespace std::chrono_literals;

/// The modules in the order in which their buttons are pressed, so that each takes the next address from 00:01.
constexpr int moduleCount = 8;
constexpr int damperModuleCount = 6;
/// The configurator leaves out the QX3 at 00:05 and 00:06.
constexpr int configuredDamperModuleCount = 4;

QString rowLabel(int station) {
    return QString::fromStdString(fmt::format("00 : {:02}", station));
}

QQuickItem& rowOf(WindowDriver& ui, const QString& label) {
    QQuickItem* row = &ui.item(label);
    while (row->objectName() != "moduleRow") {
        row = row->parentItem();
    }
    return *row;
}

class FieldDay : WithDisplay {
public:
    void run(const std::string& step) {
        if (step == "address") {
            address();
        } else if (step == "service") {
            service();
        } else {
            throw std::runtime_error("No such step: " + step);
        }
    }

    FieldRig rig{
        {.scenario = sim::load_scenario("factory-new"), .workbenchProgram = test::program_path("vumo-studio")}};
    WindowDriver ui{*rig.states};

private:
    /// By its icon, since the side bar shows the labels only while the pointer rests on it.
    void openScreen(const QString& name) {
        constexpr int iconsX = 30; // the middle of the side bar while it is narrow
        ui.click(QPoint(iconsX, ui.centerOf(ui.item("sideBar/" + name)).y()));
    }

    void connect() {
        // The building's central unit listens on a port of its own.
        rig.states->settings.setVumoNetPortEnabled(true);
        openScreen("connect");
        ui.click("IP Address");
        ui.press(Qt::Key_A, Qt::ControlModifier);
        ui.type(QString::fromStdString(rig.building.net_host()));
        ui.press(Qt::Key_Tab);
        ui.press(Qt::Key_A, Qt::ControlModifier);
        ui.type(QString::number(rig.building.net_port()));
        ui.press(Qt::Key_Return);
        FieldRig::require([&] { return rig.state.hasReadCentralUnitInfo() || rig.state.connectionError(); },
                          "the connection");
        if (rig.state.connectionError()) {
            throw std::runtime_error("The connection failed");
        }
    }

    void disconnect() {
        openScreen("connect");
        ui.click("Disconnect");
        FieldRig::require([&] { return rig.state.connectionStatus() == VumoConnectionStatus::notConnected; },
                          "the disconnection");
    }

    void address() {
        connect();
        openScreen("seqAddr");
        ui.click("Start");
        const auto modules = rig.building.modules();
        for (int index = 0; index < moduleCount; ++index) {
            modules[index].press();
            if (!ui.shows(rowLabel(index + 1))) {
                throw std::runtime_error("The module that was pressed did not take " +
                                         rowLabel(index + 1).toStdString());
            }
        }
        ui.screenshot("day-addressed");
        ui.click("seqAddrButton");
        FieldRig::require([&] { return rig.state.seqAddrStatus() == ProcessStatus::finished; }, "the end");
        disconnect();
    }

    void service() {
        connect();
        openScreen("search");
        ui.click("Search");
        FieldRig::require([&] { return !isRunning(rig.state.searchingStatus()); }, "the search");
        for (int station = 1; station <= configuredDamperModuleCount; ++station) {
            // The configuration that the configurator wrote gives each damper module its fire cell.
            if (ui.texts(&rowOf(ui, rowLabel(station))).contains("Not in config (i)")) {
                throw std::runtime_error(rowLabel(station).toStdString() + " is not in the configuration");
            }
        }
        testDampers();
        openForm();
        resetSmoke();
        disconnect();
    }

    bool rowShows(int station, const QString& label) {
        return ui.find(label, &rowOf(ui, rowLabel(station))) != nullptr;
    }

    void choose(int station, const QString& entry) {
        ui.click(rowLabel(station), Qt::RightButton);
        ui.click(entry);
    }

    bool flagIsSet(int station, const QString& flag) {
        const QQuickItem* cell = ui.find(flag, &rowOf(ui, rowLabel(station)));
        return cell != nullptr && cell->property("isSet").toBool();
    }

    void testDampers() {
        for (int station = 1; station <= damperModuleCount; ++station) {
            choose(station, "Function test dampers");
            if (!ui.eventually([&] { return flagIsSet(station, "Function Test"); })) {
                throw std::runtime_error("The function test of " + rowLabel(station).toStdString() + " does not run");
            }
        }
        ui.screenshot("day-testing");
        // Longer than a test takes, for the dampers and then for our polls.
        rig.building.skip(60s);
        rig.clock.advance(10s);
        const auto allPassed = [&] {
            for (int station = 1; station <= damperModuleCount; ++station) {
                if (!rowShows(station, "prefix/FunctionTestSuccess")) {
                    return false;
                }
            }
            return true;
        };
        if (!ui.eventually([&] { return rig.state.functionTestingModules().empty() && allPassed(); })) {
            throw std::runtime_error("Not every damper module passed its function test");
        }
        ui.screenshot("day-tested");
    }

    void openForm() {
        // The installer has added the form of the QX3 to the store before.
        test::must(
            addDffFile(*DffParts::fromFileName("QX3.dff"), test::contents_of(test::build_folder() / "forms/QX3.dff")));
        choose(5, "Status / advanced settings");
        FieldRig::require([&] { return rig.state.openDffsCount() == 1; }, "the form");
        ui.screenshot("day-form-open");
        // The user closes the form in the workbench, which hands the bus back; the first asks may come before the
        // window's page is ready for them.
        const auto closeForm = [&] {
            // The form is the workbench's first window.
            const auto close = test::must(platform::run_captured(
                {.program = test::program_path("vumo-studio"), .arguments = {"window", "close", "1"}}));
            return close.output.empty() && !rig.state.anyDffOpen();
        };
        FieldRig::require(closeForm, "the form to close");
        FieldRig::require([&] { return !rig.state.isBlocked(); }, "the bus to be handed back");
    }

    void resetSmoke() {
        rig.building.module("00:01").trip_detector();
        if (!ui.eventually([&] {
                rig.clock.advance(100ms);
                return flagIsSet(1, "SD - Smoke Detected");
            })) {
            throw std::runtime_error("The smoke at 00:01 is not shown");
        }
        ui.screenshot("day-smoke");
        choose(1, "Reset smoke detector");
        if (!ui.eventually([&] {
                rig.clock.advance(100ms);
                return !flagIsSet(1, "SD - Smoke Detected");
            })) {
            throw std::runtime_error("The smoke at 00:01 stays after the reset");
        }
    }
};

/// What has gone wrong outside the steps' own checks, such as a warning of the QML engine.
std::string failures() {
    const auto& result = testing::UnitTest::GetInstance()->ad_hoc_test_result();
    std::string text;
    for (int index = 0; index < result.total_part_count(); ++index) {
        if (result.GetTestPartResult(index).failed()) {
            text += result.GetTestPartResult(index).message();
            text += ' ';
        }
    }
    return text;
}

} // namespace
} // namespace vumo::field

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    vumo::field::FieldDay day;
    std::cout << fmt::format(R"({{"net":"{}"}})", day.rig.building.net_address()) << std::endl;
    for (std::string step; std::getline(std::cin, step);) {
        try {
            day.run(step);
            const auto failed = vumo::field::failures();
            std::cout << (failed.empty() ? "done" : "error: " + failed) << std::endl;
        } catch (const std::exception& error) {
            day.ui.screenshot(QString::fromStdString("day-failed-" + step));
            std::cout << "error: " << error.what() << std::endl;
        }
    }
    return 0;
}
