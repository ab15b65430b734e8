#include <gmock/gmock.h>

#include "tests/support/temp_folder.hpp"
#include "workbench/app/cli/resolve.hpp"
#include "workbench/app/cli/split.hpp"

namespace vumo::studio {
namespace {

using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;
using Words = std::vector<std::string>;

TEST(SplitCliArgs, SplitsAtWhiteSpaceOutsideQuotes) {
    const std::vector<std::pair<std::string, std::optional<Words>>> cases{
        {"  window   close\t3 ", Words{"window", "close", "3"}},
        {"a\u00A0b\u2003c\u3000å\u200Bd", Words{"a", "b", "c", "å\u200Bd"}},
        {R"(cfg "/data/unit one.cfg")", Words{"cfg", "/data/unit one.cfg"}},
        {R"(log "")", Words{"log", ""}},
        {R"("ab"cd)", Words{"ab", "cd"}},
        {R"("a\""b")", Words{"a\\", "b"}},
        {" \t ", Words{}},
        {R"(ab"cd")", std::nullopt},
        {R"("ab)", std::nullopt},
    };
    for (const auto& [line, words] : cases) {
        EXPECT_EQ(split_cli_args(line), words) << line;
    }
}

class CommandLine : public testing::Test {
protected:
    CommandLine() {
        for (const auto* name : {"a.dff", "a.cfg", "A.QXP", "-x.cfg", "folder.dff/inside"}) {
            folder.write(name, "");
        }
    }

    std::expected<ResolvedCommand, CliMessage> read(const std::string& line) const {
        return read_command(split_cli_args("/opt/bin/vumo-studio " + line).value(), folder.path());
    }

    /// The text with "~" for the working directory.
    std::string placed(std::string text) const {
        if (const auto mark = text.find('~'); mark != std::string::npos) {
            text.replace(mark, 1, folder.path());
        }
        return text;
    }

    test::TempFolder folder;
};

TEST_F(CommandLine, GivesEachCommand) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"dev", "(Dev, false)"},
        {"dev --allow-unreleased", "(Dev, true)"},
        {"modbus-helper", "(ModbusHelper, false)"},
        {"a.dff", R"((ConfigurableDff("~/a.dff"), false))"},
        {"--allow-unreleased ~/a.cfg", R"((ConfigurableCfg("~/a.cfg"), true))"},
        {"-- -x.cfg", R"((ConfigurableCfg("~/-x.cfg"), false))"},
        {"./A.QXP", R"((SmokeConfigurator { qxp_file: Some("~/./A.QXP"), vumo_con: None, extract: false }, false))"},
        {"smoke-configurator", "(SmokeConfigurator { qxp_file: None, vumo_con: None, extract: false }, false)"},
        {"smoke-configurator --extract --net=10.0.0.1:99",
         R"((SmokeConfigurator { qxp_file: None, vumo_con: Some(Net { socket_addr: "10.0.0.1:99" }), )"
         "extract: true }, false)"},
        {"dff --central a.dff --net host",
         R"((Dff { file: "~/a.dff", unit_con: Net { socket_addr: "host", vumo_unit: Central } }, false))"},
        {"cfg a.cfg --vumo-addr 1:2 --net host", R"((Cfg { file: "~/a.cfg", unit_con: Net { socket_addr: "host", )"
                                                 "vumo_unit: Module(VumoAddr { group: 1, station: 2 }) } }, false)"},
        {"log --serial COM1 --baud 65535 --vumo-addr 0:0",
         R"((Log { unit_con: Serial { serial_port: "COM1", baudrate: Some(65535), )"
         "vumo_unit: VumoAddr { group: 64, station: 0 } } }, false)"},
        {"window --allow-unreleased list", "(ListWindows, true)"},
        {"window close help", R"((CloseWindow("help"), false))"},
        {"server start", "(StartServer, false)"},
        {"server stop --allow-unreleased", "(StopServer, true)"},
    };
    for (const auto& [line, command] : cases) {
        const auto resolved = read(placed(line));
        EXPECT_EQ(resolved ? debug_text(*resolved) : resolved.error().text, placed(command));
    }
}

TEST_F(CommandLine, SaysWhyItIsRefused) {
    const std::string missing = "the following required arguments were not provided:\n  ";
    const std::string any_file = "for '<FILE>': Invalid file extension. Only .dff, .cfg and .qxp files are allowed.";
    const std::string any_bus = "<--net <IP_AND_PORT>|--serial <PORT_NAME>|--baud <BAUDRATE>>";
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", missing + "<FILE>"},
        {"--allow-unreleased dev", "invalid value 'dev' " + any_file},
        {".dff", "invalid value '.dff' " + any_file},
        {"dff a.cfg", "invalid value 'a.cfg' for '<DFF_FILE>': Invalid file extension. Only .dff files are allowed."},
        {"a.dff dev", "unexpected argument 'dev' found"},
        {"dev --version", "unexpected argument '--version' found"},
        {"window open", "unexpected argument 'open' found"},
        {"window close", missing + "<WIN_ID>"},
        {"dff a.dff --net host", missing + "--vumo-addr <VUMO_ADDR>\n  --central"},
        {"log --central", missing + "--net <IP_AND_PORT>"},
        {"log --vumo-addr 0:1", missing + any_bus},
        {"smoke-configurator --extract", missing + any_bus},
        {"log --serial p --central", "the argument '--serial <PORT_NAME>' cannot be used with '--central'"},
        {"log --baud 1 --net h", "the argument '--baud <BAUDRATE>' cannot be used with '--net <IP_AND_PORT>'"},
        {"log --net h --serial p", "the argument '--net <IP_AND_PORT>' cannot be used with '--serial <PORT_NAME>'"},
        {"log --net h --central --vumo-addr 0:1",
         "the argument '--central' cannot be used with '--vumo-addr <VUMO_ADDR>'"},
        {"smoke-configurator A.QXP --extract --net h", "the argument '<QXP_FILE>' cannot be used with '--extract'"},
        {"log --net a --net b", "the argument '--net <IP_AND_PORT>' cannot be used multiple times"},
        {"log --net --central", "a value is required for '--net <IP_AND_PORT>' but none was supplied"},
        {"log --central=no", "unexpected value 'no' for '--central' found"},
        {"log --baud 65536", "invalid value '65536' for '--baud <BAUDRATE>': not a number from 0 to 65535"},
        {"log --vumo-addr 1:64", "invalid value '1:64' for '--vumo-addr <VUMO_ADDR>': Address segment out of range"},
        {"\xE5.dff", "invalid UTF-8 was detected in one or more arguments"},
        {"folder.dff", "File does not exist: ~/folder.dff"},
        {"dff b.dff --baud 1 --vumo-addr 0:1", "File does not exist: ~/b.dff"},
        {"log --baud 1 --vumo-addr 0:1", "net missing in UnitConnectionArgs"},
        {"smoke-configurator --baud 1", "net missing in UnitConnectionArgs"},
    };
    for (const auto& [line, fault] : cases) {
        const auto resolved = read(line);
        ASSERT_FALSE(resolved) << line;
        EXPECT_FALSE(resolved.error().was_requested) << line;
        EXPECT_THAT(resolved.error().text, AllOf(StartsWith("error: " + placed(fault) + "\n\nUsage: vumo-studio"),
                                                 EndsWith("\n\nFor more information, try '--help'.")));
    }
}

TEST_F(CommandLine, GivesHelpAndVersionAsMessages) {
    EXPECT_EQ(read("-V").error().text, "vumo-studio 1.22.0");
    EXPECT_THAT(read("--help").error().text,
                AllOf(StartsWith("A multipurpose VUMO application\n\nUsage: vumo-studio [OPTIONS] <FILE>\n"),
                      HasSubstr("Opens Modbus helper"), Not(HasSubstr("unreleased"))));
    EXPECT_THAT(read("dff -h").error().text, HasSubstr("Baud rate, only for serial. Optional, default is 4800"));

    const auto asked = read("help server").error();
    const auto incomplete = read("server").error();
    EXPECT_THAT(asked.text, AllOf(StartsWith("Usage: vumo-studio server start\n       vumo-studio server stop\n"),
                                  HasSubstr("\n\nvumo-studio server start:\n"
                                            "Starts a tcp server on 127.0.0.1:4546 for cli commmands\n"
                                            "  -h, --help  Print help\n\nvumo-studio server stop:\n")));
    EXPECT_EQ(incomplete.text, asked.text);
    EXPECT_TRUE(asked.was_requested);
    EXPECT_FALSE(incomplete.was_requested);
}

} // namespace
} // namespace vumo::studio
