#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "workbench/app/commands/connection.hpp"

namespace vumo::studio {

/// Every file in a command is absolute and was there when the command was resolved.
namespace command {

struct Dev {};
struct Dff {
    std::filesystem::path file;
    UnitConnectionProps unit_con;
};
struct ConfigurableDff {
    std::filesystem::path file;
};
struct Cfg {
    std::filesystem::path file;
    UnitConnectionProps unit_con;
};
struct ConfigurableCfg {
    std::filesystem::path file;
};
struct SmokeConfigurator {
    std::optional<std::filesystem::path> qxp_file;
    std::optional<VumoConnectionProps> vumo_con;
    bool extract = false;
};
struct ModbusHelper {};
struct Log {
    UnitConnectionProps unit_con;
};

using OpenWindow = std::variant<Dev, Dff, ConfigurableDff, Cfg, ConfigurableCfg, SmokeConfigurator, ModbusHelper, Log>;

struct ListWindows {};
struct CloseWindow {
    std::string win_id;
};
struct StartServer {};
struct StopServer {};

} // namespace command

/// What the workbench is to do, through whichever door the command line came.
using CliCommand = std::variant<command::OpenWindow, command::ListWindows, command::CloseWindow, command::StartServer,
                                command::StopServer>;

struct ResolvedCommand {
    CliCommand command;
    bool allow_unreleased = false;
};

/// A reply, no reply (which is not an empty one), or the text of an error.
using CommandResult = std::expected<std::optional<std::string>, std::string>;

std::string debug_text(const ResolvedCommand& resolved);

} // namespace vumo::studio
