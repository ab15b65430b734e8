#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "bus/address.hpp"

namespace vumo::studio {

struct VumoConnectionArgs {
    std::optional<std::string> net;
    std::optional<std::string> serial;
    std::optional<std::uint16_t> baud;
};

struct UnitConnectionArgs {
    VumoConnectionArgs vumo_con;
    std::optional<bus::BusUnit> vumo_addr;
    bool central = false;
};

enum class CliSubcommand {
    Dev,
    Dff,
    Cfg,
    SmokeConfigurator,
    ModbusHelper,
    Log,
    WindowList,
    WindowClose,
    ServerStart,
    ServerStop,
};

/// A command line that the grammar accepts. What was not given stays empty; defaults are applied where a bus is opened.
struct Cli {
    /// Without one, there is a `file`.
    std::optional<CliSubcommand> command;
    bool allow_unreleased = false;
    /// The top level's or the subcommand's, as it was typed.
    std::optional<std::filesystem::path> file;
    UnitConnectionArgs unit_con;
    bool extract = false;
    std::string win_id;
};

/// Why a command line gives no command.
struct CliMessage {
    std::string text;
    /// The text is the help or the version, and the user asked for it.
    bool was_requested = false;
};

/// `words` begins with the program's path.
std::expected<Cli, CliMessage> try_parse_command_line(std::span<const std::string> words);

} // namespace vumo::studio
