#include "workbench/app/commands/command.hpp"

#include <fmt/core.h>

#include "workbench/app/overloaded.hpp"
#include "workbench/app/text.hpp"

namespace vumo::studio {
namespace {

std::string quoted_path(const std::filesystem::path& file) {
    return json_string(file.native());
}

std::string window_text(const command::OpenWindow& open) {
    using namespace command;
    return std::visit(
        Overloaded{
            [](Dev) { return std::string("Dev"); },
            [](const Dff& dff) {
                return fmt::format("Dff {{ file: {}, unit_con: {} }}", quoted_path(dff.file), debug_text(dff.unit_con));
            },
            [](const ConfigurableDff& dff) { return fmt::format("ConfigurableDff({})", quoted_path(dff.file)); },
            [](const Cfg& cfg) {
                return fmt::format("Cfg {{ file: {}, unit_con: {} }}", quoted_path(cfg.file), debug_text(cfg.unit_con));
            },
            [](const ConfigurableCfg& cfg) { return fmt::format("ConfigurableCfg({})", quoted_path(cfg.file)); },
            [](const SmokeConfigurator& smoke) {
                return fmt::format("SmokeConfigurator {{ qxp_file: {}, vumo_con: {}, extract: {} }}",
                                   smoke.qxp_file ? fmt::format("Some({})", quoted_path(*smoke.qxp_file)) : "None",
                                   debug_text(smoke.vumo_con), smoke.extract);
            },
            [](ModbusHelper) { return std::string("ModbusHelper"); },
            [](const Log& log) { return fmt::format("Log {{ unit_con: {} }}", debug_text(log.unit_con)); },
        },
        open);
}

} // namespace

std::string debug_text(const ResolvedCommand& resolved) {
    using namespace command;
    const auto text = std::visit(
        Overloaded{
            [](const OpenWindow& open) { return window_text(open); },
            [](ListWindows) { return std::string("ListWindows"); },
            [](const CloseWindow& close) { return fmt::format("CloseWindow({})", json_string(close.win_id)); },
            [](StartServer) { return std::string("StartServer"); },
            [](StopServer) { return std::string("StopServer"); },
        },
        resolved.command);
    return fmt::format("({}, {})", text, resolved.allow_unreleased);
}

} // namespace vumo::studio
