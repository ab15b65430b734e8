#pragma once

#include <optional>
#include <string>
#include <variant>

#include "workbench/app/commands/connection.hpp"

namespace vumo::studio {

/// `dff_json` is the JSON text of a device form; `cfg_text` and `qxp` are the contents of files.
namespace mode {

struct Dev {};
struct Dff {
    std::string dff_json;
    UnitConnectionProps connection;
};
struct ConfigurableDff {
    std::string dff_json;
};
struct Cfg {
    std::string cfg_text;
    UnitConnectionProps connection;
};
struct ConfigurableCfg {
    std::string cfg_text;
};
struct SmokeConfigurator {
    std::optional<std::string> qxp;
    std::optional<VumoConnectionProps> vumo_con;
    bool extract = false;
};
struct ModbusHelper {};
struct Log {
    UnitConnectionProps connection;
};

} // namespace mode

/// What a window shows.
using WindowMode = std::variant<mode::Dev, mode::Dff, mode::ConfigurableDff, mode::Cfg, mode::ConfigurableCfg,
                                mode::SmokeConfigurator, mode::ModbusHelper, mode::Log>;

/// What a page is told about its window. Its other side is workbench/frontend/src/shell/ipc.ts.
struct WindowConfig {
    WindowMode mode;
    std::string server_address;
    std::string auth_token;
    bool allow_unreleased = false;
};

std::string json_text(const WindowConfig& config);

/// For the log. The contents of files appear as their lengths, since a project holds the central unit's PIN.
std::string debug_text(const WindowMode& shown);

} // namespace vumo::studio
