#include <gmock/gmock.h>

#include "packaging/tests/release.hpp"
#include "platform/settings/installation.hpp"
#include "platform/settings/registry.hpp"
#include "tests/support/captured_log.hpp"
#include "tests/support/eventually.hpp"
#include "tests/support/must.hpp"
#include "tests/support/private_home.hpp"
#include "updater/runs.hpp"
#include "updater/tests/support/publisher.hpp"

namespace fs = std::filesystem;

namespace vumo::updater {
namespace {

using test::must;
using test::Release;
using test::WebPage;
using testing::ElementsAre;
using testing::HasSubstr;
using enum WindowMessage::Kind;

class Update : public testing::Test {
protected:
    Update() {
        Release("1.2.0").install_into(parent / "VUMO suite");
        publisher.announce("stable", {"1.3.0"});
    }

    /// Runs an update with a window that only takes notes, and waits for some Field Manager to start.
    void update() {
        const auto starts_before = test::started_versions();
        const test::TempFolder temporary;
        const test::ScopedVariable temporary_folder("TMPDIR", temporary.path());
        shown.clear();

        run_update([this](const Version& version, WindowMessages& messages) {
            shown_version = to_string(version);
            EXPECT_TRUE(test::eventually([&] { return take_note(messages); }));
        });

        EXPECT_TRUE(fs::is_empty(temporary.path()));
        ASSERT_TRUE(test::eventually([&] { return test::started_versions() != starts_before; }));
        started = test::started_versions().substr(starts_before.size());
    }

    /// True once the window would close.
    bool take_note(WindowMessages& messages) {
        const auto message = messages.receive_window_message();
        if (message) {
            shown.push_back(message->kind);
            shown_error = message->text;
        }
        return message && (message->kind == Close || message->kind == Error);
    }

    void expect_refusal(WebPage setup, std::string_view error) {
        SCOPED_TRACE(error);
        publisher.offer("stable", std::move(setup));
        update();
        EXPECT_THAT(shown_error, HasSubstr(error));
        EXPECT_EQ(started, "1.2.0\n");
        EXPECT_EQ(test::installed_value("Version"), "1.2.0");
    }

    const test::TempFolder parent;
    const Release release{"1.3.0"};
    test::Publisher publisher;

    std::vector<WindowMessage::Kind> shown;
    std::string shown_version;
    std::string shown_error;
    std::string started;
};

TEST_F(Update, ASignedReleaseInstallsItself) {
    publisher.offer("stable", {publisher.sign(release.make_setup())});

    update();

    EXPECT_THAT(shown, ElementsAre(Downloading, Installing, Close));
    EXPECT_EQ(started, "1.3.0\n");
    EXPECT_EQ(test::contents_of(parent / "VUMO suite/share/vumo/version"), "1.3.0");
    EXPECT_FALSE(check_for_update());
}

TEST_F(Update, InstallsTheServersVersionEvenOverANewerOne) {
    must(platform::RegistryKey(platform::RegistryRoot::Machine, platform::field_manager_key)
             .write("Version", "1.4.0-beta.1"));
    publisher.offer("stable", {publisher.sign(release.make_setup())});

    update();

    EXPECT_EQ(shown_version, "1.3.0");
    EXPECT_EQ(started, "1.3.0\n");
    EXPECT_EQ(test::installed_value("Version"), "1.3.0");
}

TEST_F(Update, ABetaIsChosenOnlyWhenItIsHigher) {
    const platform::RegistryKey user(platform::RegistryRoot::User, platform::field_manager_key);
    must(user.write("BetaAllowed", "True"));
    must(user.write("BetaEnabled", "True"));

    for (const auto& [beta, channel] : {std::pair{"1.3.0", "/stable"}, {"1.4.0-beta.1", "/beta"}}) {
        publisher.announce("beta", {beta});
        update();
        EXPECT_EQ(shown_version, beta);
        EXPECT_EQ(publisher.server().take_requests().back(), channel + std::string("/setups/zrt_setup.exe"));
    }
}

TEST_F(Update, NothingButThePublishersOwnSetupIsRun) {
    const auto setup = release.make_setup();
    const auto signed_by = [&](const test::CertificateRequest& request) {
        return WebPage{test::Publisher::sign(setup, publisher.authority().issue(request))};
    };
    const auto genuine = publisher.sign(setup);
    auto flipped = genuine;
    flipped[fs::file_size(setup) / 2] ^= 1;
    test::Authority stranger;

    expect_refusal({test::contents_of(setup)},
                   "Failed to run VUMO Field Manager setup.\nError: The setup is not signed");
    expect_refusal({.body = "<html>Not found</html>", .status = 404}, "is not signed");
    expect_refusal({"junk00000004VUMOSIG1"}, "signature cannot be read");
    expect_refusal({flipped}, "does not match its signature");
    expect_refusal(signed_by({.subject = "/O=Other/CN=Publisher"}), "another publisher: CN=Publisher,O=Other");
    expect_refusal({test::Publisher::sign(setup, stranger.issue())}, "is not trusted");
    expect_refusal(signed_by({.days = -1}), "expired");
    expect_refusal(signed_by({.extension = "extendedKeyUsage=serverAuth"}), "not one for signing programs");
    expect_refusal(signed_by({.extension = "basicConstraints=CA:false"}), "not one for signing programs");
    expect_refusal({.body = genuine, .delivery = WebPage::Delivery::CutShort},
                   "Unable extract data from server response.");
    expect_refusal({.status = 302, .headers = "Location: http://127.0.0.1:1/\r\n"}, "Unable to download");

    test::override_product_setting("UpdatePublisher", "");
    expect_refusal({genuine}, "No trusted publisher is configured");

    must(platform::RegistryKey(platform::RegistryRoot::Machine, platform::field_manager_key).remove("InstallDir"));
    expect_refusal({genuine}, "Unable to read InstallDir from VUMO Field Manager registry.\nError: ");
}

TEST_F(Update, AFailingSetupIsShownAndLoggedAndTheOldAppStarts) {
    const test::CapturedLog log;
    struct Case {
        std::string printed;
        std::string logged;
        std::string shown;
    };
    const std::string code = "The setup failed with exit code 2";
    for (const auto& [printed, logged, shown_text] : {
             Case{"Disk full", "Disk full", code + ":\nDisk full"},
             Case{"", "", code},
             // Output that is not UTF-8 is in the system's code page.
             Case{"\\305tkomst nekad: \\200", "Åtkomst nekad: €", code + ":\nÅtkomst nekad: €"},
             // The line is cut where it fills the window, a wide character taking two columns, and never between a
             // character and the marks or the emoji that it joins.
             Case{std::string(44, 'x') + "e\u0301 more", std::string(44, 'x') + "e\u0301 more",
                  code + ":\n" + std::string(44, 'x') + "e\u0301"},
             Case{std::string(25, 'x') + "磁盘已满，无法写入文件。请释放空间", "",
                  code + ":\n" + std::string(25, 'x') + "磁盘已满，无法写入文"},
             Case{std::string(43, 'x') + "👨‍👩‍👧 family", "",
                  code + ":\n" + std::string(43, 'x') + "👨‍👩‍👧"},
             Case{"\\n  Cannot write C:\\\\VUMO\\nRolled back\\n", "\n  Cannot write C:\\VUMO\nRolled back",
                  code + ":\nCannot write C:\\VUMO"},
         }) {
        SCOPED_TRACE(printed);
        const auto setup = parent.write("setup", "#!/bin/sh\nprintf '" + printed + "' >&2\nexit 2\n");
        publisher.offer("stable", {publisher.sign(setup)});

        update();

        // The window says that the installation failed, rather than close as after one that went through.
        EXPECT_THAT(shown, ElementsAre(Downloading, Installing, Error));
        EXPECT_EQ(shown_error, shown_text);
        EXPECT_EQ(started, "1.2.0\n");
        EXPECT_THAT(log.text(), HasSubstr("error code: 2\n VUMO Field Manager setup displayed following error(s):\n" +
                                          std::string(logged)));
    }
    EXPECT_THAT(log.text(), testing::Not(HasSubstr("Update successful")));
}

TEST_F(Update, WithoutAVersionTheOldAppStartsWithNoWindow) {
    publisher.announce("stable", {""});

    update();

    EXPECT_THAT(shown, testing::IsEmpty());
    EXPECT_EQ(started, "1.2.0\n");
}

} // namespace
} // namespace vumo::updater
