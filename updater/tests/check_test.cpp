#include <gmock/gmock.h>

#include "platform/settings/installation.hpp"
#include "tests/support/captured_log.hpp"
#include "tests/support/must.hpp"
#include "updater/download/update_server.hpp"
#include "updater/install/installation.hpp"
#include "updater/logging.hpp"
#include "updater/runs.hpp"
#include "updater/tests/support/publisher.hpp"

namespace vumo::updater {
namespace {

using namespace std::literals;
using platform::RegistryKey;
using platform::RegistryRoot;
using platform::RegistryValue;
using test::must;
using test::WebPage;
using testing::HasSubstr;

class Check : public testing::Test {
protected:
    test::Publisher publisher;
    const RegistryKey machine{RegistryRoot::Machine, platform::field_manager_key};
    const RegistryKey user{RegistryRoot::User, platform::field_manager_key};
};

TEST_F(Check, DecidesByInstalledStableAndBetaVersion) {
    struct Case {
        std::string installed, stable, beta_enabled, beta;
        bool is_offered;
        std::size_t queries;
    };
    must(user.write("BetaAllowed", "True"));
    for (const auto& row : std::initializer_list<Case>{
             {"1.2.0", "1.3.0", "True", "1.4.0-beta.1", true, 1},
             {"1.3.0", "1.3.0", "False", "1.4.0-beta.1", false, 1},
             {"1.3.0", "1.3.0", "True", "1.4.0-beta.1", true, 2},
             {"1.3.0", "1.3.0", "True", "", false, 2},
             {"1.4.0-beta.1", "1.3.0", "False", "", true, 1},
             {"1.4.0-beta.1", "1.3.0", "True", "1.4.0-beta.1", false, 2},
             {"1.4.0-beta.1", "1.3.0", "True", "", false, 2},
             {"1.2.0", "1.3.0-rc.1", "False", "", false, 1},
             {"1.2.0", "", "True", "1.4.0-beta.1", false, 1},
             {"1.3.0", "1.3.0+build.2", "False", "", true, 1},
             {"1.2.3.4", "0.0.1", "False", "", true, 1},
         }) {
        SCOPED_TRACE(row.installed + " " + row.stable + " " + row.beta_enabled + " " + row.beta);
        must(machine.write("Version", row.installed));
        must(user.write("BetaEnabled", row.beta_enabled));
        publisher.announce("stable", {row.stable});
        publisher.announce("beta", {row.beta});

        EXPECT_EQ(check_for_update(), row.is_offered);
        EXPECT_EQ(publisher.server().take_requests().size(), row.queries);
    }
}

TEST_F(Check, AsksNothingWhenNothingIsInstalled) {
    publisher.announce("stable", {"1.3.0"});

    EXPECT_FALSE(check_for_update());
    EXPECT_THAT(publisher.server().take_requests(), testing::IsEmpty());
}

TEST_F(Check, BetaNeedsBothSwitchesToBeExactlyTrue) {
    EXPECT_FALSE(read_beta_enabled());
    for (const auto& [allowed, enabled, expected] :
         std::initializer_list<std::tuple<RegistryValue, RegistryValue, bool>>{
             {"True", "True", true},
             {std::vector{"True"s}, "True", true},
             {"False", "True", false},
             {"True", "true", false},
             {"True ", "True", false},
             {"True", 1U, false},
         }) {
        must(user.write("BetaAllowed", allowed));
        must(user.write("BetaEnabled", enabled));
        EXPECT_EQ(read_beta_enabled(), expected);
    }
}

TEST_F(Check, ReadsTheVersionWhateverTheStatusOrEncoding) {
    publisher.server().serve("/moved", {"1.6.0"});
    for (const auto& page : std::initializer_list<WebPage>{
             {.body = "1.6.0", .status = 500},
             {.body = "\xEF\xBB\xBF" + "1.6.0"s},
             {.body = "\xFE\xFF\0001\0.\0006\0.\0000"s},
             {.body = "1\0.\0006\0.\0000\0"s, .headers = "Content-Type: text/plain; Charset=\"UTF-16\"\r\n"},
             {.status = 302, .headers = "Location: /moved\r\n"},
         }) {
        publisher.announce("stable", page);
        EXPECT_EQ(fetch_server_version(UpdateChannel::Stable), (Version{1, 6, 0})) << page.body;
    }
}

TEST_F(Check, EachFailedQueryGivesNoVersionAndItsRecord) {
    const auto expect_failure = [](std::string_view record, std::chrono::milliseconds time_limit = 60s) {
        const test::CapturedLog log;
        EXPECT_EQ(fetch_server_version(UpdateChannel::Beta, time_limit), std::nullopt);
        EXPECT_THAT(log.text(), HasSubstr(record));
    };
    expect_failure("Unable to parse VUMO Field Manager version found on server.\nError: ");

    publisher.announce("beta", {.body = "1.6.0", .delivery = WebPage::Delivery::CutShort});
    expect_failure("Unable to read VUMO Field Manager version found on server.\nError: ");

    publisher.announce("beta", {.status = 302, .headers = "Location: http://127.0.0.1:1/\r\n"});
    expect_failure("Invalid version response from server.\nError: Unsupported protocol");

    publisher.announce("beta", {.delivery = WebPage::Delivery::Never});
    expect_failure("Invalid version response from server.\nError: Timeout", 50ms);

    const test::Authority stranger;
    test::override_product_setting("UpdateServerAuthorities", stranger.certificate());
    expect_failure("Invalid version response from server.\nError: SSL");
}

TEST(LogFilter, TheLongestMatchingDirectiveDecides) {
    using enum platform::LogLevel;
    EXPECT_TRUE(parse_log_filter("")("app_renewer", Error));
    EXPECT_FALSE(parse_log_filter("")("app_renewer", Info));
    EXPECT_TRUE(parse_log_filter("off, app=warn, app_renewer=INFO")("app_renewer", Info));
    EXPECT_FALSE(parse_log_filter("trace,app=off")("app_renewer", Error));
}

} // namespace
} // namespace vumo::updater
