#include <gmock/gmock.h>

#include "platform/settings/product_settings.hpp"
#include "platform/settings/registry.hpp"
#include "platform/storage/files.hpp"
#include "platform/storage/folders.hpp"
#include "platform/tests/forked.hpp"
#include "tests/support/captured_log.hpp"
#include "tests/support/must.hpp"

namespace fs = std::filesystem;

namespace vumo::platform {
namespace {

using test::must;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;
using enum RegistryRoot;

TEST(Registry, ValuesKeepTheirTypes) {
    const RegistryKey key(User, "Types");
    const std::vector<RegistryValue> values{
        "Spjäll\n\"1\"", "", "42", 42U, 0xFFFFFFFFU, std::vector<std::string>{"a", "b"}};
    for (const auto& value : values) {
        must(key.write("Value", value));
        EXPECT_EQ(must(key.read("Value")), value);
    }
    EXPECT_EQ(key.read_text("Value").error().code, std::errc::invalid_argument);

    must(key.remove("VALUE"));
    EXPECT_TRUE(key.read("Value").error().is_not_found());
}

TEST(Registry, NamesIgnoreCaseAndKeepTheirFirstSpelling) {
    must(RegistryKey(User, R"(SOFTWARE\VUMO)").write("Version", "1"));
    must(RegistryKey(User, R"(\Software\vumo\)").write("VERSION", "2"));
    must(RegistryKey(User, "software").subkey(R"(Vumo\Version)").create());

    const RegistryKey key(User, R"(Software\VUMO)");
    EXPECT_EQ(must(key.read_text("version")), "2");
    EXPECT_THAT(must(key.value_names()), ElementsAre("Version"));
    EXPECT_THAT(must(key.subkey_names()), ElementsAre("Version"));
    EXPECT_THAT(must(RegistryKey(User, "").subkey_names()), ElementsAre("SOFTWARE"));
    EXPECT_FALSE(RegistryKey(Machine, R"(Software\VUMO)").exists());
}

TEST(Registry, NoNameLeavesItsKey) {
    const RegistryKey root(User, "");
    must(root.subkey("..").write("../50%/@", "x"));

    EXPECT_THAT(must(root.subkey_names()), ElementsAre(".."));
    EXPECT_THAT(must(root.subkey("..").value_names()), ElementsAre("../50%/@"));
}

TEST(Registry, OnlyItsOwnerCanReadIt) {
    must(RegistryKey(User, R"(A\B)").write("Secret", "x"));

    for (const auto& entry : fs::recursive_directory_iterator(config_folder())) {
        EXPECT_EQ(entry.status().permissions() & ~fs::perms::owner_all, fs::perms::none) << entry;
    }
}

TEST(Registry, ADamagedOrUnwritableValueIsReportedAndHarmsNoOther) {
    const RegistryKey key(User, "Key");
    must(key.write("Good", "kept"));
    const auto bad_file = config_folder() / "registry/Key/@Bad";
    must(save_file(bad_file, "\"cut o"));
    fs::permissions(bad_file, fs::perms::owner_read);

    EXPECT_THAT(key.read("Bad").error().message, HasSubstr("@Bad is damaged"));
    EXPECT_THAT(key.write("Bad", "x").error().message, HasSubstr("Permission denied"));
    EXPECT_TRUE(key.write("Other", "new"));
    EXPECT_EQ(must(key.read_text("Good")), "kept");
}

TEST(Registry, ATextThatIsNotUtf8IsRefusedAndTheOldValueKept) {
    const RegistryKey key(User, "Key");
    must(key.write("Port", "COM1"));

    for (const RegistryValue& latin1 :
         {RegistryValue("Spj\xE4ll"), RegistryValue(std::vector<std::string>{"a", "\xC3"})}) {
        EXPECT_EQ(key.write("Port", latin1).error().code, std::errc::illegal_byte_sequence);
    }
    EXPECT_EQ(must(key.read_text("Port")), "COM1");
}

TEST(Registry, WritesOfTwoProcessesAllLast) {
    constexpr int rounds = 20;
    const auto writer = [](std::string spelling, std::string name) {
        return [=] {
            for (int round = 0; round < rounds; ++round) {
                if (!RegistryKey(User, spelling + std::to_string(round)).write(name, "x")) {
                    return false;
                }
            }
            return true;
        };
    };
    const Forked first(writer("KEY", "First"));
    const Forked second(writer("key", "Second"));
    ASSERT_TRUE(first.succeeds());
    ASSERT_TRUE(second.succeeds());

    const auto keys = must(RegistryKey(User, "").subkey_names());
    EXPECT_THAT(keys, SizeIs(rounds));
    for (const auto& name : keys) {
        EXPECT_THAT(must(RegistryKey(User, name).value_names()), ElementsAre("First", "Second"));
    }
}

TEST(ProductSettings, TheUserOverridesTheMachineAndTheMachineTheDefault) {
    EXPECT_EQ(product_setting("CommandGreeting"), "vumo-command-link");
    must(RegistryKey(Machine, product_settings_key).write("CommandGreeting", "machine"));
    EXPECT_EQ(product_setting("CommandGreeting"), "machine");
    must(RegistryKey(User, product_settings_key).write("CommandGreeting", "user"));
    EXPECT_EQ(product_setting("CommandGreeting"), "user");

    EXPECT_THROW(std::ignore = product_setting("Misspelt"), std::out_of_range);
}

TEST(ProductSettings, ADamagedOverrideIsLoggedAndPassedOver) {
    const test::CapturedLog log;
    EXPECT_EQ(product_setting("CommandGreeting"), "vumo-command-link");
    EXPECT_EQ(log.text(), "");

    must(RegistryKey(User, product_settings_key).create());
    must(save_file(config_folder() / "registry/Software/VUMO/Product/@CommandGreeting", "\"cut o"));
    EXPECT_EQ(product_setting("CommandGreeting"), "vumo-command-link");
    EXPECT_THAT(log.text(), HasSubstr("@CommandGreeting is damaged"));
}

} // namespace
} // namespace vumo::platform
