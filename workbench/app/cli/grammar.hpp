#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The workbench's command line, as data. Other programs read its refusals, so their wording is part of it.
namespace vumo::studio::grammar {

inline constexpr std::string_view program_name = "vumo-studio";

enum class Check { Text, FileName, Baudrate, BusAddress };

/// A positional argument has no `option`, and a flag has no `value_name`.
struct Argument {
    std::string_view option;
    std::string_view value_name;
    std::string_view help;
    Check check = Check::Text;
    std::vector<std::string_view> endings;
    bool required = false;
    /// At least one of these must be given with this argument.
    std::vector<const Argument*> needs;
    /// A required argument may be left out when this one is given.
    const Argument* alternative = nullptr;

    bool is_positional() const { return option.empty(); }
    bool is_flag() const { return value_name.empty(); }

    /// How messages name it: "--net <IP_AND_PORT>", "--central" or "<FILE>".
    std::string display_name() const;
};

struct Command {
    std::string_view name;
    std::string_view about;
    std::vector<const Argument*> arguments;
    std::vector<const Command*> subcommands;
    /// Its help shows the usage and help of each subcommand as well, since they are short.
    bool shows_subcommands_inline = false;
};

extern const Argument file, dff_file, cfg_file, qxp_file, win_id;
extern const Argument net, serial, baud, vumo_addr, central, extract;
/// Accepted by every command and shown by none.
extern const Argument allow_unreleased;

extern const Command top_level, dev, dff, cfg, smoke_configurator, modbus_helper, log;
extern const Command window_list, window_close, server_start, server_stop;

/// "<--net <IP_AND_PORT>|--serial <PORT_NAME>>", or the name of the only choice.
std::string display_choice(const std::vector<const Argument*>& choices);

bool conflict(const Argument& first, const Argument& second);

} // namespace vumo::studio::grammar
