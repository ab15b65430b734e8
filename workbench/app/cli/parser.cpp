#include "workbench/app/cli/parser.hpp"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "bus/codec/numbers.hpp"
#include "platform/text.hpp"
#include "workbench/app/cli/grammar.hpp"
#include "workbench/app/cli/help.hpp"
#include "workbench/app/identity.hpp"
#include "workbench/app/text.hpp"

namespace vumo::studio {
namespace {

using grammar::Argument;
using grammar::Command;

constexpr std::array subcommand_kinds{
    std::pair{&grammar::dev, CliSubcommand::Dev},
    std::pair{&grammar::dff, CliSubcommand::Dff},
    std::pair{&grammar::cfg, CliSubcommand::Cfg},
    std::pair{&grammar::smoke_configurator, CliSubcommand::SmokeConfigurator},
    std::pair{&grammar::modbus_helper, CliSubcommand::ModbusHelper},
    std::pair{&grammar::log, CliSubcommand::Log},
    std::pair{&grammar::window_list, CliSubcommand::WindowList},
    std::pair{&grammar::window_close, CliSubcommand::WindowClose},
    std::pair{&grammar::server_start, CliSubcommand::ServerStart},
    std::pair{&grammar::server_stop, CliSubcommand::ServerStop},
};

std::string wrong_ending_reason(std::span<const std::string_view> endings) {
    const auto others = endings.first(endings.size() - 1);
    const auto lead = others.empty() ? std::string() : fmt::format(".{} and ", fmt::join(others, ", ."));
    return fmt::format("Invalid file extension. Only {}.{} files are allowed.", lead, endings.back());
}

std::optional<std::string> reason_to_refuse(const Argument& argument, const std::string& value) {
    switch (argument.check) {
    case grammar::Check::Text:
        break;
    case grammar::Check::FileName:
        if (std::ranges::count(argument.endings, file_ending(value)) == 0) {
            return wrong_ending_reason(argument.endings);
        }
        break;
    case grammar::Check::Baudrate:
        if (!bus::u16_from_decimal(value)) {
            return "not a number from 0 to 65535";
        }
        break;
    case grammar::Check::BusAddress:
        if (const auto unit = bus::parse_vumo_addr(value); !unit) {
            return std::string(to_string(unit.error()));
        }
        break;
    }
    return std::nullopt;
}

bool looks_like_option(std::string_view word) {
    return word.size() > 1 && word.front() == '-';
}

/// Reads one command line. The first message ends the parse, so it is thrown, and caught in `try_parse_command_line`.
class Parser {
public:
    explicit Parser(std::span<const std::string> words) {
        if (!words.empty()) {
            path_ = std::filesystem::path(words.front()).filename();
            rest_ = words.subspan(1);
        }
    }

    Cli parse() {
        if (!std::ranges::all_of(rest_, platform::is_utf8)) {
            refuse("invalid UTF-8 was detected in one or more arguments");
        }
        while (!rest_.empty()) {
            read_word(next_word());
        }
        if (command_ != &grammar::top_level && !command_->subcommands.empty()) {
            throw CliMessage{grammar::help_text(*command_, path_)};
        }
        check_conflicts();
        check_requirements();
        return record();
    }

private:
    struct Given {
        const Argument* argument;
        std::string value;
    };

    const std::string& next_word() {
        const auto& word = rest_.front();
        rest_ = rest_.subspan(1);
        return word;
    }

    void read_word(const std::string& word) {
        if (options_ended_) {
            read_positional(word);
        } else if (word == "--") {
            options_ended_ = true;
        } else if (looks_like_option(word)) {
            read_option(word);
        } else if (takes_subcommand() && word == "help") {
            read_help_subcommand();
        } else if (!takes_subcommand() || !enter_subcommand(word)) {
            read_positional(word);
        }
    }

    /// At the top level, arguments and subcommands exclude each other.
    bool takes_subcommand() const {
        return !command_->subcommands.empty() && (command_ != &grammar::top_level || given_.empty());
    }

    bool enter_subcommand(std::string_view word) {
        const auto found = std::ranges::find(command_->subcommands, word, &Command::name);
        if (found == command_->subcommands.end()) {
            return false;
        }
        command_ = *found;
        path_ += fmt::format(" {}", word);
        return true;
    }

    [[noreturn]] void read_help_subcommand() {
        while (!rest_.empty()) {
            if (const auto& word = next_word(); !enter_subcommand(word)) {
                refuse_unexpected(word);
            }
        }
        show(grammar::help_text(*command_, path_));
    }

    void read_positional(const std::string& word) {
        const auto found = std::ranges::find_if(command_->arguments, &Argument::is_positional);
        if (found == command_->arguments.end() || was_given(*found)) {
            refuse_unexpected(word);
        }
        accept(**found, word);
    }

    void read_option(const std::string& word) {
        if (word == "-h" || word == "--help") {
            show(grammar::help_text(*command_, path_));
        }
        if ((word == "-V" || word == "--version") && command_ == &grammar::top_level) {
            show(fmt::format("{} {}", grammar::program_name, studio_version));
        }
        const auto equals = word.find('=');
        const auto& argument = find_option(word.substr(0, equals));
        if (was_given(&argument)) {
            refuse(fmt::format("the argument '{}' cannot be used multiple times", argument.display_name()));
        }
        if (equals != std::string::npos) {
            if (argument.is_flag()) {
                refuse(fmt::format("unexpected value '{}' for '{}' found", word.substr(equals + 1), argument.option));
            }
            accept(argument, word.substr(equals + 1));
        } else if (argument.is_flag()) {
            accept(argument, {});
        } else if (!rest_.empty() && !looks_like_option(rest_.front())) {
            accept(argument, next_word());
        } else {
            refuse(fmt::format("a value is required for '{}' but none was supplied", argument.display_name()));
        }
    }

    const Argument& find_option(std::string_view name) const {
        if (name == grammar::allow_unreleased.option) {
            return grammar::allow_unreleased;
        }
        const auto found = std::ranges::find(command_->arguments, name, &Argument::option);
        if (found == command_->arguments.end()) {
            refuse_unexpected(name);
        }
        return **found;
    }

    void accept(const Argument& argument, const std::string& value) {
        if (const auto reason = reason_to_refuse(argument, value)) {
            refuse(fmt::format("invalid value '{}' for '{}': {}", value, argument.display_name(), *reason));
        }
        given_.push_back({&argument, value});
    }

    void check_conflicts() const {
        for (const auto& first : given_) {
            for (const auto& second : given_) {
                if (grammar::conflict(*first.argument, *second.argument)) {
                    refuse(fmt::format("the argument '{}' cannot be used with '{}'", first.argument->display_name(),
                                       second.argument->display_name()));
                }
            }
        }
    }

    void check_requirements() const {
        const auto is_given = [this](const Argument* argument) { return was_given(argument); };
        std::vector<std::string> missing;
        for (const auto* argument : command_->arguments) {
            if (!is_given(argument)) {
                if (argument->required && !is_given(argument->alternative)) {
                    missing.push_back(argument->display_name());
                }
            } else if (!argument->needs.empty() && std::ranges::none_of(argument->needs, is_given)) {
                missing.push_back(grammar::display_choice(argument->needs));
            }
        }
        if (!missing.empty()) {
            refuse(
                fmt::format("the following required arguments were not provided:\n  {}", fmt::join(missing, "\n  ")));
        }
    }

    Cli record() const {
        Cli cli{.allow_unreleased = was_given(&grammar::allow_unreleased),
                .unit_con = {.vumo_con = {.net = value_of(&grammar::net), .serial = value_of(&grammar::serial)},
                             .central = was_given(&grammar::central)},
                .extract = was_given(&grammar::extract),
                .win_id = value_of(&grammar::win_id).value_or("")};
        for (const auto& [command, kind] : subcommand_kinds) {
            if (command == command_) {
                cli.command = kind;
            }
        }
        for (const auto& [argument, value] : given_) {
            if (argument->check == grammar::Check::FileName) {
                cli.file = value;
            } else if (argument == &grammar::baud) {
                cli.unit_con.vumo_con.baud = *bus::u16_from_decimal(value);
            } else if (argument == &grammar::vumo_addr) {
                cli.unit_con.vumo_addr = *bus::parse_vumo_addr(value);
            }
        }
        return cli;
    }

    std::optional<std::string> value_of(const Argument* argument) const {
        const auto found = std::ranges::find(given_, argument, &Given::argument);
        return found == given_.end() ? std::nullopt : std::optional(found->value);
    }

    bool was_given(const Argument* argument) const { return value_of(argument).has_value(); }

    [[noreturn]] static void show(std::string text) { throw CliMessage{std::move(text), true}; }

    [[noreturn]] void refuse(std::string_view fault) const {
        throw CliMessage{grammar::error_text(fault, *command_, path_)};
    }

    [[noreturn]] void refuse_unexpected(std::string_view word) const {
        refuse(fmt::format("unexpected argument '{}' found", word));
    }

    std::span<const std::string> rest_;
    const Command* command_ = &grammar::top_level;
    std::string path_{grammar::program_name};
    std::vector<Given> given_;
    bool options_ended_ = false;
};

} // namespace

std::expected<Cli, CliMessage> try_parse_command_line(std::span<const std::string> words) {
    try {
        return Parser(words).parse();
    } catch (const CliMessage& message) {
        return std::unexpected(message);
    }
}

} // namespace vumo::studio
