#include "updater/command_line.hpp"

#include <algorithm>
#include <array>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

namespace vumo::updater {
namespace {

constexpr int wrong_command_line = 2;
constexpr std::string_view usage = "Usage: au_vumo <APP> <MODE>\n";

/// One allowed value of an argument. A table lists them in the order of their enumeration.
struct Choice {
    std::string_view value;
    std::string_view debug_name;
    std::string_view help;
};

constexpr std::array apps{Choice{"zrt", "Zrt", "VUMO Field Manager"}};
constexpr std::array modes{
    Choice{"update", "Update", "Tries to update the application and displays an updating window"},
    Choice{"check", "Check", "Writes if there is an update to stdout"},
};

class HelpFormatter : public CLI::Formatter {
    std::string make_usage(const CLI::App*, std::string) const override { return std::string(usage); }
    std::string make_option_opts(const CLI::Option*) const override { return {}; }
};

template <class Enum, std::size_t Count>
void add_argument(CLI::App& command, const std::string& name, std::string help,
                  const std::array<Choice, Count>& choices, Enum& chosen) {
    std::vector<std::string> values;
    for (const auto& choice : choices) {
        values.emplace_back(choice.value);
        help += fmt::format("\n- {}: {}", choice.value, choice.help);
    }
    const auto choose = [&](const std::string& value) {
        chosen = static_cast<Enum>(std::ranges::find(choices, value, &Choice::value) - choices.begin());
    };
    command.add_option_function<std::string>(name, choose, help)->required()->check(CLI::IsMember(values));
}

void build_cli_command(CLI::App& command, ClArgs& args) {
    command.name("app_renewer");
    command.formatter(std::make_shared<HelpFormatter>());
    command.get_formatter()->column_width(14);
    command.failure_message([](const CLI::App*, const CLI::Error& error) {
        return fmt::format("error: {}\n\n{}\nFor more information, try '--help'.\n", error.what(), usage);
    });
    add_argument(command, "APP", "Which application should be updated or checked", apps, args.app);
    add_argument(command, "MODE", "Wether to check for an update or run update", modes, args.mode);
}

} // namespace

std::expected<ClArgs, int> parse_cli_args(int argc, const char* const* argv) {
    ClArgs args;
    CLI::App command;
    build_cli_command(command, args);
    try {
        command.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return std::unexpected(command.exit(error) == 0 ? 0 : wrong_command_line);
    }
    return args;
}

std::string to_debug_string(const ClArgs& args) {
    return fmt::format("ClArgs {{ app: {}, mode: {} }}", apps.at(std::to_underlying(args.app)).debug_name,
                       modes.at(std::to_underlying(args.mode)).debug_name);
}

} // namespace vumo::updater
