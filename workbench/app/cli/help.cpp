#include "workbench/app/cli/help.hpp"

#include <algorithm>
#include <iterator>

#include <fmt/core.h>
#include <fmt/ranges.h>

namespace vumo::studio::grammar {
namespace {

using Rows = std::vector<std::pair<std::string, std::string_view>>;

std::string positional_form(const Argument& argument) {
    return argument.required ? argument.display_name() : fmt::format("[{}]", argument.value_name);
}

std::string own_usage(const Command& command, std::string_view path) {
    std::string text(path);
    if (!std::ranges::all_of(command.arguments, &Argument::is_positional)) {
        text += " [OPTIONS]";
    }
    for (const auto* argument : command.arguments) {
        if (argument->is_positional()) {
            text += " " + positional_form(*argument);
        }
    }
    return command.subcommands.empty() ? text : text + " <COMMAND>";
}

std::string usage(const Command& command, std::string_view path) {
    if (&command == &top_level) {
        return fmt::format("Usage: {} [OPTIONS] {}\n       {} <COMMAND>", path, file.display_name(), path);
    }
    if (!command.shows_subcommands_inline) {
        return "Usage: " + own_usage(command, path);
    }
    std::vector<std::string> forms;
    for (const auto* subcommand : command.subcommands) {
        forms.push_back(own_usage(*subcommand, fmt::format("{} {}", path, subcommand->name)));
    }
    forms.push_back(fmt::format("{} help [COMMAND]...", path));
    return fmt::format("Usage: {}", fmt::join(forms, "\n       "));
}

/// One line for each row, the helps in a column of their own.
std::string rows_text(const Rows& rows) {
    std::size_t width = 0;
    for (const auto& [name, help] : rows) {
        width = std::max(width, name.size());
    }
    std::string text;
    for (const auto& [name, help] : rows) {
        text += help.empty() ? fmt::format("\n  {}", name) : fmt::format("\n  {:{}}  {}", name, width, help);
    }
    return text;
}

std::string section(std::string_view heading, const Rows& rows) {
    return rows.empty() ? std::string() : fmt::format("\n\n{}:{}", heading, rows_text(rows));
}

Rows option_rows(const Command& command) {
    Rows options;
    for (const auto* argument : command.arguments) {
        if (!argument->is_positional()) {
            options.emplace_back("    " + argument->display_name(), argument->help);
        }
    }
    options.emplace_back("-h, --help", "Print help");
    if (&command == &top_level) {
        options.emplace_back("-V, --version", "Print version");
    }
    return options;
}

Rows positional_rows(const Command& command) {
    Rows positionals;
    for (const auto* argument : command.arguments) {
        if (argument->is_positional()) {
            positionals.emplace_back(positional_form(*argument), argument->help);
        }
    }
    return positionals;
}

constexpr std::string_view help_about = "Print this message or the help of the given subcommand(s)";

/// Each subcommand under its own path, then the help subcommand.
std::string subcommands_inline(const Command& command, std::string_view path) {
    std::string text;
    for (const auto* subcommand : command.subcommands) {
        text += fmt::format("\n\n{} {}:", path, subcommand->name);
        if (!subcommand->about.empty()) {
            text += fmt::format("\n{}", subcommand->about);
        }
        auto rows = positional_rows(*subcommand);
        std::ranges::move(option_rows(*subcommand), std::back_inserter(rows));
        text += rows_text(rows);
    }
    return text + fmt::format("\n\n{} help:\n{}{}", path, help_about,
                              rows_text({{"[COMMAND]...", "Print help for the subcommand(s)"}}));
}

} // namespace

std::string help_text(const Command& command, std::string_view path) {
    const auto about = command.about.empty() ? std::string() : fmt::format("{}\n\n", command.about);
    if (command.shows_subcommands_inline) {
        return about + usage(command, path) + section("Options", option_rows(command)) +
               subcommands_inline(command, path);
    }
    Rows commands;
    for (const auto* subcommand : command.subcommands) {
        commands.emplace_back(subcommand->name, subcommand->about);
    }
    if (!commands.empty()) {
        commands.emplace_back("help", help_about);
    }
    return about + usage(command, path) + section("Commands", commands) +
           section("Arguments", positional_rows(command)) + section("Options", option_rows(command));
}

std::string error_text(std::string_view fault, const Command& command, std::string_view path) {
    return fmt::format("error: {}\n\n{}\n\nFor more information, try '--help'.", fault, usage(command, path));
}

} // namespace vumo::studio::grammar
