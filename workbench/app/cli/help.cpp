#include "workbench/app/cli/help.hpp"

#include <algorithm>

#include <fmt/core.h>

namespace vumo::studio::grammar {
namespace {

using Rows = std::vector<std::pair<std::string, std::string_view>>;

std::string positional_form(const Argument& argument) {
    return argument.required ? argument.display_name() : fmt::format("[{}]", argument.value_name);
}

std::string usage(const Command& command, std::string_view path) {
    std::string text = fmt::format("Usage: {}", path);
    if (&command == &top_level) {
        return fmt::format("{} [OPTIONS] {}\n       {} <COMMAND>", text, file.display_name(), path);
    }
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

std::string section(std::string_view heading, const Rows& rows) {
    if (rows.empty()) {
        return {};
    }
    std::size_t width = 0;
    for (const auto& [name, help] : rows) {
        width = std::max(width, name.size());
    }
    std::string text = fmt::format("\n\n{}:", heading);
    for (const auto& [name, help] : rows) {
        text += help.empty() ? fmt::format("\n  {}", name) : fmt::format("\n  {:{}}  {}", name, width, help);
    }
    return text;
}

} // namespace

std::string help_text(const Command& command, std::string_view path) {
    Rows commands;
    for (const auto* subcommand : command.subcommands) {
        commands.emplace_back(subcommand->name, subcommand->about);
    }
    if (!commands.empty()) {
        commands.emplace_back("help", "Print this message or the help of the given subcommand(s)");
    }

    Rows positionals;
    Rows options;
    for (const auto* argument : command.arguments) {
        if (argument->is_positional()) {
            positionals.emplace_back(positional_form(*argument), argument->help);
        } else {
            options.emplace_back("    " + argument->display_name(), argument->help);
        }
    }
    options.emplace_back("-h, --help", "Print help");
    if (&command == &top_level) {
        options.emplace_back("-V, --version", "Print version");
    }

    const auto about = command.about.empty() ? std::string() : fmt::format("{}\n\n", command.about);
    return about + usage(command, path) + section("Commands", commands) + section("Arguments", positionals) +
           section("Options", options);
}

std::string error_text(std::string_view fault, const Command& command, std::string_view path) {
    return fmt::format("error: {}\n\n{}\n\nFor more information, try '--help'.", fault, usage(command, path));
}

} // namespace vumo::studio::grammar
