// The link to the workbench's real program, with real windows.

#include <csignal>

#include <gmock/gmock.h>

#include "fieldapp/app/tests/support/field_rig.hpp"
#include "platform/processes/process.hpp"
#include "tests/support/must.hpp"
#include "tests/support/paths.hpp"

namespace vumo::field {
namespace {

/// Starts the workbench by way of a script that notes its process id.
class RealWorkbench {
public:
    RealWorkbench() {
        const auto script =
            "#!/bin/sh\necho $$ >\"$0.new\"\nmv \"$0.new\" \"$0.id\"\nexec '" + real_.string() + "' \"$@\"\n";
        permissions(folder_.write("start", script), std::filesystem::perms::owner_all);
    }

    ~RealWorkbench() {
        if (exists(folder_ / "start.id") && isRunning()) {
            kill();
        }
    }

    std::filesystem::path program() const { return folder_ / "start"; }
    int id() const { return std::stoi(test::contents_of(folder_ / "start.id")); }
    bool isRunning() const { return platform::is_process_running(id()); }
    void kill() const { ::kill(id(), SIGKILL); }

    /// What a second start prints.
    std::string command(std::vector<std::string> arguments) const {
        return test::must(platform::run_captured({.program = real_, .arguments = std::move(arguments)})).output;
    }

    /// As the user would, and again for as long as the window's page is not ready to be asked.
    void closeOnlyWindow(const std::string& label, const std::function<bool()>& isReportedClosed) const {
        FieldRig::require([&] { return command({"window", "list"}) == "[\"" + label + "\"]\n"; }, "window " + label);
        FieldRig::require([&] { return command({"window", "close", label}).empty() && isReportedClosed(); },
                          "window " + label + " to close");
    }

private:
    std::filesystem::path real_ = test::program_path("vumo-studio");
    test::TempFolder folder_;
};

TEST(RealWorkbenchTest, AllFourWindowsOpenAndAreReportedClosedAndItEndsWithUs) {
    const RealWorkbench studio;
    const test::TempFolder folder;
    FieldRig rig({.workbenchProgram = studio.program()});
    addEmptyForm("QX2");
    rig.connectOverNet();
    rig.search({0, 1}, {0, 1});

    rig.controller.openSearchResultDff(rig.row({0, 1}));
    studio.closeOnlyWindow("1", [&] { return !rig.state.anyDffOpen(); });
    rig.settle();
    rig.controller.uploadCfg(folder.write("empty script.cfg", ""), CurrentCentralUnit{});
    studio.closeOnlyWindow("2", [&] { return !rig.state.isUploadingCfg(); });
    rig.settle();
    rig.controller.openModbusHelper();
    studio.closeOnlyWindow("3", [&] { return !rig.state.modbusHelperOpen(); });
    rig.controller.openSmokeConfigurator();
    studio.closeOnlyWindow("4", [&] { return !rig.state.smokeConfiguratorOpen(); });

    EXPECT_THAT(rig.errorDialogs, testing::IsEmpty());
    rig.states.reset();
    EXPECT_TRUE(test::eventually_in_qt([&] { return !studio.isRunning(); }));
}

TEST(RealWorkbenchTest, KillingItWhileAFormIsOpenHangsNothing) {
    const RealWorkbench studio;
    FieldRig rig({.workbenchProgram = studio.program()});
    addEmptyForm("QX2");
    rig.connectOverNet();
    rig.search({0, 1}, {0, 1});
    rig.controller.openSearchResultDff(rig.row({0, 1}));
    rig.require([&] { return studio.command({"window", "list"}).contains('1'); }, "the form");
    // Once the link has asked for another window, it knows the form's label and will not ask for the form again.
    rig.controller.openModbusHelper();
    rig.require([&] { return studio.command({"window", "list"}).contains('2'); }, "the helper");

    const int killed = studio.id();
    studio.kill();
    rig.settle();
    EXPECT_NE(studio.id(), killed);
    EXPECT_THAT(rig.errorDialogs, testing::IsEmpty());
}

TEST(RealWorkbenchTest, KillingItDuringASearchFailsTheSearchAndTheNextConnectionReachesItsSuccessor) {
    const RealWorkbench studio;
    FieldRig rig({.workbenchProgram = studio.program()});
    rig.connectOverNet();
    rig.controller.startSearch({0, 1}, {63, 63});
    rig.require([&] { return rig.state.searchingAt() == ModuleIdentifier::at({0, 2}); }, "the search");

    const int killed = studio.id();
    studio.kill();
    rig.require([&] { return !isRunning(rig.state.searchingStatus()); }, "the search to end");
    EXPECT_TRUE(rig.state.searchError().has_value());
    rig.controller.disconnect();
    rig.require([&] { return rig.state.connectionStatus() == VumoConnectionStatus::notConnected; },
                "the disconnection");
    rig.connectOverNet();
    rig.search({0, 1}, {0, 2});
    EXPECT_FALSE(rig.addresses().empty());
    EXPECT_NE(studio.id(), killed);
    EXPECT_THAT(rig.errorDialogs, testing::IsEmpty());
}

} // namespace
} // namespace vumo::field
