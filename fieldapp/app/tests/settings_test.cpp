// What lasts between runs: preferences, forms, the registry, the form store and the start-up.

#include <QThreadPool>

#include <gmock/gmock.h>

#include "fieldapp/app/dff/dff_utils.hpp"
#include "fieldapp/app/input/connection_validators.hpp"
#include "fieldapp/app/tests/support/fake_updater.hpp"
#include "fieldapp/app/tests/support/scripted_app.hpp"
#include "fieldapp/app/window/startup.hpp"
#include "platform/settings/installation.hpp"
#include "platform/settings/registry.hpp"
#include "platform/storage/files.hpp"
#include "tests/support/eventually.hpp"
#include "tests/support/must.hpp"
#include "tests/support/private_home.hpp"

namespace vumo::field {
namespace {

namespace fs = std::filesystem;
using test::must;
using testing::ElementsAre;
using testing::IsEmpty;
constexpr auto none = std::nullopt;

TEST(Preferences, LastFromOneRunToTheNext) {
    {
        ScriptedApp first;
        EXPECT_TRUE(first.states.changelogPopup.isOpen());
        first.states.settings.setAllGroupsEnabled(true);
        first.states.settings.setAutoMinimizeSearchBar(true);
        first.controller.setStatusBitMode(StatusBitMode::automatic);
        for (const auto* address : {"a", "b", "c", "d", "e", "b"}) {
            first.states.connectionForm.addSavedIpAddress(address);
        }
        CentralUnitVumoAddrScanOrderState(first.preferences).addFoundAddress(62);
    }
    ScriptedApp second;
    const auto& settings = second.states.settings;
    EXPECT_FALSE(second.states.changelogPopup.isOpen());
    EXPECT_TRUE(settings.allGroupsEnabled() && settings.autoMinimizeSearchBar() && !settings.vumoNetPortEnabled());
    EXPECT_EQ(second.state.statusBitMode(), StatusBitMode::automatic);
    EXPECT_THAT(second.states.connectionForm.savedIpAddresses(), ElementsAre("b", "e", "d", "c", "a"));
    second.connect();
    const auto& order = second.workers.busWorkers[0].centralVumoAddrScanOrder;
    EXPECT_THAT(std::vector(order.begin(), order.begin() + 6), ElementsAre(62, 63, 1, 2, 61, 3));
}

TEST(Preferences, CorruptOnesGiveTheDefaults) {
    must(platform::create_folder(Preferences::defaultFile().parent_path()));
    for (const auto* file : {"{\"allGroupsEnabled\": tr", "[true]",
                             R"({"allGroupsEnabled": "yes", "statusBitMode": "Auto", "previousIpAddresses": ["a", 1],
                                 "centralVumoAddrSearchOrder": ["1", "1", "x"]})"}) {
        must(platform::save_file(Preferences::defaultFile(), file));
        ScriptedApp app;
        EXPECT_TRUE(app.states.settings.isDefault());
        EXPECT_EQ(app.state.statusBitMode(), StatusBitMode::all);
        EXPECT_THAT(app.states.connectionForm.savedIpAddresses(), ElementsAre("192.168.0.234"));
        EXPECT_EQ(CentralUnitVumoAddrScanOrderState(app.preferences).scanOrder(), defaultCentralVumoAddrScanOrder());
    }
}

TEST(Forms, Validators) {
    for (const auto* text : {"172.16.0.9", "000.010.00.1", "255.255.255.255"}) {
        EXPECT_TRUE(isValidIpAddress(text)) << text;
    }
    for (const auto* text :
         {"", "192.168.0", "1.2.3.4.", " 1.2.3.4", "256.1.1.1", "0000.1.1.1", "1..2.3", "+1.2.3.4"}) {
        EXPECT_FALSE(isValidIpAddress(text)) << text;
    }
    for (const auto* text : {"0", "65535", " +1024 ", "0xFFFF", "-0"}) {
        EXPECT_TRUE(isValidPort(text)) << text;
    }
    for (const auto* text : {"", " ", "65536", "-1", "80a", "0x", "+-1", "99999999999"}) {
        EXPECT_FALSE(isValidPort(text)) << text;
    }
}

TEST(Forms, FollowTheSettings) {
    ScriptedApp app;
    auto& settings = app.states.settings;
    auto& range = app.states.searchConfig;

    range.setStartGroupAddress(5);
    EXPECT_THAT(range.addressErrorMessages(), ElementsAre("* Invalid start address"));
    settings.setAllGroupsEnabled(true);
    EXPECT_TRUE(range.hasDefaultAddress() && range.isValid());
    EXPECT_EQ(range.endGroupAddress(), 0);
    range.setStartGroupAddress(5);
    EXPECT_THAT(range.addressErrorMessages(), ElementsAre("* Start address > end address"));
    range.setStartStationAddress(none);
    EXPECT_THAT(range.addressErrorMessages(), ElementsAre("* Incomplete start address", "* Invalid start address"));

    settings.setVumoNetPortEnabled(true);
    app.states.connectionForm.setPort("502");
    EXPECT_EQ(range.startGroupAddress(), 5);
    settings.resetToDefault();
    EXPECT_EQ(app.states.connectionForm.port(), "1024");
    EXPECT_EQ(range.endGroupAddress(), 63);
}

TEST(DffStore, FindsTheFormThatFitsBest) {
    EXPECT_EQ(getDffFile({"QX2"}).error(), DffError::notSupported);
    for (const auto* name : {"QX2.dff", "QX2-1.dff", "QX2_005.dff", "QX2-1_005_V2_1.dff", "QX2-1_005_V2_2_9.dff",
                             "QX2-1_005_V2_4.dff", "QX2-2_005.dff", "qx3.dff", "QX3_05.dff", "QX3"}) {
        must(platform::save_file(getDffDir() / name, ""));
    }
    must(platform::create_folder(getDffDir() / "QX3.dff"));
    const std::pair<DffParts, const char*> cases[] = {
        {{"QX2", 1, 5, Version{2, 3, 0}}, "QX2-1_005_V2_2_9.dff"},
        {{"QX2", 1, 5, none}, "QX2_005.dff"},
        {{"QX2", 2, 5, Version{9, 0, 0}}, "QX2-2_005.dff"},
        {{"QX2", 1, 6, none}, "QX2-1.dff"},
        {{"QX2", none, none, none}, "QX2.dff"},
        {{"QX3", 1, 5, none}, ""},
    };
    for (const auto& [wanted, name] : cases) {
        EXPECT_EQ(getDffFile(wanted).value_or("").filename(), name);
    }
}

TEST(DffStore, AddsOnlyWhatItCanFindAgainAndReportsAFailure) {
    must(addDffFile({"QX3", 2, 5, Version{1, 0, 0}}, "form"));
    EXPECT_EQ(test::contents_of(getDffDir() / "QX3-2_005.dff"), "form");
    for (const DffParts& parts : {DffParts{"../"}, DffParts{"qx3"}, DffParts{"QX3-1"}, DffParts{"QX3", none, 1234}}) {
        EXPECT_FALSE(addDffFile(parts, "form")) << parts.articleID;
    }

    const test::TempFolder folder;
    const test::ScopedVariable programData("ProgramData", folder.write("a file", ""));
    EXPECT_FALSE(addDffFile({"QX3"}, "form"));
    EXPECT_EQ(getDffFile({"QX3"}).error(), DffError::noDffDir);
}

class Startup : public testing::Test {
protected:
    /// Made before `TMPDIR` is moved to `temporary`, and so beside it: in it, the fake updater's folder would spoil
    /// the check that the clean-up leaves `temporary` empty; `folder` stands for a place outside it.
    FakeUpdater fake;
    test::TempFolder folder;
    test::TempFolder temporary;
    test::ScopedVariable temporaryVariable{"TMPDIR", temporary.path()};
    Preferences preferences;
    Updater updater{preferences, fake.program()};
};

TEST_F(Startup, HandsOverToACopyOfTheUpdaterOnceAndThenCleansUp) {
    fake.answer("UPDATE available");
    ASSERT_EQ(runStartupSteps(preferences, updater), StartupOutcome::updateStarted);
    ASSERT_TRUE(test::eventually([&] { return !fake.updatedCopy().empty(); }));
    EXPECT_EQ(fake.updatedCopy().parent_path().parent_path(), temporary.path());

    EXPECT_EQ(runStartupSteps(preferences, updater), StartupOutcome::showWindow);
    EXPECT_TRUE(is_empty(temporary.path()));
    EXPECT_EQ(preferences.getBool("shouldCheckForUpdate"), true);
}

TEST_F(Startup, GoesOnWithoutAnUpdaterAndCorrectsTheDriversSettings) {
    const platform::RegistryKey setup(platform::RegistryRoot::User,
                                      R"(SOFTWARE\VUMO\VUMO Driver 3.5\DefaultDeviceSetup)");
    must(setup.subkey("NetSetup").write("CompatibleMode", "true"));

    EXPECT_EQ(runStartupSteps(preferences, updater), StartupOutcome::showWindow);
    EXPECT_EQ(setup.subkey("NetSetup").read_text("CompatibleMode"), "True");
    EXPECT_EQ(setup.subkey(R"(SerialSetup\Advanced)").read_text("AutoEchoDetect"), "True");

    fake.answer("Update available\n");
    EXPECT_EQ(runStartupSteps(preferences, updater), StartupOutcome::showWindow);
}

TEST_F(Startup, CleanUpDeletesNothingButUpdaterFolders) {
    const std::string prefix = "vumo_field_manager_updater";
    const auto ours = temporary.write(prefix + "1/au_vumo", "").parent_path();
    const std::vector foreign{temporary.write("documents/a", ""), folder.write(prefix + "2/a", ""),
                              temporary.write("deep/" + prefix + "3/a", "")};
    create_directory_symlink(foreign[0].parent_path(), temporary / (prefix + "4"));
    preferences.setTextList("updatersPath",
                            {temporary / (prefix + "-gone"), foreign[0].parent_path(), foreign[1].parent_path(),
                             foreign[2].parent_path(), temporary / (prefix + "4"), ours / "..", ours});
    must(updater.postUpdateCleanup());

    EXPECT_FALSE(exists(ours));
    EXPECT_TRUE(std::ranges::all_of(foreign, [](const fs::path& file) { return exists(file); }));
    EXPECT_THAT(preferences.getTextList("updatersPath").value(), IsEmpty());
}

TEST_F(Startup, OnlyAChangeOfTheBetaSwitchChecksForAnUpdateAndOnlyTheLastOneCounts) {
    const TestApplication application;
    must(
        platform::RegistryKey(platform::RegistryRoot::User, platform::field_manager_key).write("BetaEnabled", "False"));
    BetaState beta(updater);
    int updates = 0;
    QObject::connect(&beta, &BetaState::updateStarted, [&] { ++updates; });
    const auto awaitAnswers = [] {
        QThreadPool::globalInstance()->waitForDone();
        deliverMessages();
    };

    fake.answer("Update available");
    must(beta.setBetaEnabled(false));
    awaitAnswers();
    EXPECT_EQ(updates, 0);

    fake.hold();
    must(beta.setBetaEnabled(true));
    must(beta.setBetaEnabled(false));
    EXPECT_FALSE(beta.betaEnabled());
    fake.answer("Update available");
    awaitAnswers();
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(test::eventually([&] { return !fake.updatedCopy().empty(); }));
}

TEST_F(Startup, ABetaCheckThatStillWaitsForTheServerEndsWithTheApplication) {
    const TestApplication application;
    must(
        platform::RegistryKey(platform::RegistryRoot::User, platform::field_manager_key).write("BetaEnabled", "False"));
    fake.hold();
    {
        BetaState beta(updater);
        must(beta.setBetaEnabled(true));
    }
    // The held check would wait for all of the test's patience.
    using namespace std::chrono;
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(static_cast<int>(milliseconds(test::patience / 2).count())));
}

TEST(BetaReleases, AnUpdateThatCouldNotBeStartedIsShownInTheErrorDialog) {
    const FakeUpdater fake;
    fake.answer("Update available");
    const test::TempFolder folder;
    const test::ScopedVariable nowhere("TMPDIR", folder / "gone");
    ScriptedApp app(fake.program());
    must(
        platform::RegistryKey(platform::RegistryRoot::User, platform::field_manager_key).write("BetaEnabled", "False"));

    must(app.states.beta.setBetaEnabled(true));
    EXPECT_TRUE(test::eventually_in_qt([&] { return app.states.errorDialogs.dialogs().size() == 1; }));
}

} // namespace
} // namespace vumo::field
