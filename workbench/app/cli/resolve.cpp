#include "workbench/app/cli/resolve.hpp"

#include <utility>

#include "workbench/app/cli/help.hpp"
#include "workbench/app/text.hpp"

namespace vumo::studio {
namespace {

namespace fs = std::filesystem;

std::unexpected<CliMessage> failure(std::string_view fault) {
    return std::unexpected(CliMessage{grammar::error_text(fault, grammar::top_level, grammar::program_name)});
}

std::expected<fs::path, CliMessage> resolve_existing_file(const fs::path& file, const fs::path& directory) {
    auto resolved = directory / file;
    std::error_code unreadable;
    if (const auto status = fs::status(resolved, unreadable); !fs::exists(status) || fs::is_directory(status)) {
        return failure("File does not exist: " + resolved.string());
    }
    return resolved;
}

std::optional<VumoConnectionProps> connection_from_args(const VumoConnectionArgs& args) {
    if (args.serial) {
        return SerialBus{*args.serial, args.baud};
    }
    if (args.net) {
        return NetBus{*args.net};
    }
    return std::nullopt;
}

/// The grammar has made sure of a bus and of a unit that it can reach.
UnitConnectionProps unit_connection_from_args(const UnitConnectionArgs& args) {
    const auto& [net, serial, baud] = args.vumo_con;
    if (args.central) {
        return NetUnit{{net.value()}, Central{}};
    }
    const auto address = bus::group_and_station(args.vumo_addr.value());
    if (serial) {
        return SerialUnit{{*serial, baud}, address};
    }
    return NetUnit{{net.value()}, address};
}

/// The grammar admits only these three endings.
command::OpenWindow window_for_file(const fs::path& file) {
    const auto ending = file_ending(file);
    if (ending == "dff") {
        return command::ConfigurableDff{file};
    }
    if (ending == "cfg") {
        return command::ConfigurableCfg{file};
    }
    return command::SmokeConfigurator{.qxp_file = file};
}

CliCommand pick_command(const Cli& cli, const std::optional<fs::path>& file) {
    if (!cli.command) {
        return window_for_file(file.value());
    }
    switch (*cli.command) {
    case CliSubcommand::Dev:
        return command::Dev{};
    case CliSubcommand::Dff:
        return command::Dff{file.value(), unit_connection_from_args(cli.unit_con)};
    case CliSubcommand::Cfg:
        return command::Cfg{file.value(), unit_connection_from_args(cli.unit_con)};
    case CliSubcommand::SmokeConfigurator:
        return command::SmokeConfigurator{file, connection_from_args(cli.unit_con.vumo_con), cli.extract};
    case CliSubcommand::ModbusHelper:
        return command::ModbusHelper{};
    case CliSubcommand::Log:
        return command::Log{unit_connection_from_args(cli.unit_con)};
    case CliSubcommand::WindowList:
        return command::ListWindows{};
    case CliSubcommand::WindowClose:
        return command::CloseWindow{cli.win_id};
    case CliSubcommand::ServerStart:
        return command::StartServer{};
    case CliSubcommand::ServerStop:
        return command::StopServer{};
    }
    std::unreachable();
}

} // namespace

std::expected<ResolvedCommand, CliMessage> cli_to_command(const Cli& cli, const fs::path& directory) {
    std::optional<fs::path> file;
    if (cli.file) {
        const auto resolved = resolve_existing_file(*cli.file, directory);
        if (!resolved) {
            return std::unexpected(resolved.error());
        }
        file = *resolved;
    }
    // The grammar lets a baud rate pass for a bus.
    if (const auto& bus = cli.unit_con.vumo_con; bus.baud && !bus.serial) {
        return failure("net missing in UnitConnectionArgs");
    }
    return ResolvedCommand{pick_command(cli, file), cli.allow_unreleased};
}

std::expected<ResolvedCommand, CliMessage> read_command(std::span<const std::string> words, const fs::path& directory) {
    const auto cli = try_parse_command_line(words);
    if (!cli) {
        return std::unexpected(cli.error());
    }
    return cli_to_command(*cli, directory);
}

} // namespace vumo::studio
