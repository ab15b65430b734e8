#include "workbench/app/commands/window_config.hpp"

#include <fmt/core.h>

#include "workbench/app/overloaded.hpp"
#include "workbench/app/text.hpp"

namespace vumo::studio {
namespace {

using namespace mode;

std::string json_members(const WindowMode& shown) {
    return std::visit(
        Overloaded{
            [](Dev) { return std::string(R"("mode":"dev")"); },
            [](const Dff& dff) {
                return fmt::format(R"("mode":"dff","dffJson":{},"connection":{})", dff.dff_json,
                                   json_text(dff.connection));
            },
            [](const ConfigurableDff& dff) {
                return fmt::format(R"("mode":"configurable-dff","dffJson":{})", dff.dff_json);
            },
            [](const Cfg& cfg) {
                return fmt::format(R"("mode":"cfg","cfgText":{},"connection":{})", json_string(cfg.cfg_text),
                                   json_text(cfg.connection));
            },
            [](const ConfigurableCfg& cfg) {
                return fmt::format(R"("mode":"configurable-cfg","cfgText":{})", json_string(cfg.cfg_text));
            },
            [](const SmokeConfigurator& smoke) {
                return fmt::format(R"("mode":"smoke-configurator","qxp":{},"vumoCon":{},"extract":{})",
                                   smoke.qxp ? json_string(*smoke.qxp) : "null",
                                   smoke.vumo_con ? json_text(*smoke.vumo_con) : "null", smoke.extract);
            },
            [](ModbusHelper) { return std::string(R"("mode":"modbus-helper")"); },
            [](const Log& log) { return fmt::format(R"("mode":"log","connection":{})", json_text(log.connection)); },
        },
        shown);
}

std::string length_of(const std::string& contents) {
    return fmt::format("<{} bytes>", contents.size());
}

} // namespace

std::string json_text(const WindowConfig& config) {
    return fmt::format(R"({{{},"serverAddress":{},"authToken":{},"allowUnreleased":{}}})", json_members(config.mode),
                       json_string(config.server_address), json_string(config.auth_token), config.allow_unreleased);
}

std::string debug_text(const WindowMode& shown) {
    return std::visit(
        Overloaded{
            [](Dev) { return std::string("Dev"); },
            [](const Dff& dff) {
                return fmt::format("Dff {{ dff_json: {}, connection: {} }}", length_of(dff.dff_json),
                                   debug_text(dff.connection));
            },
            [](const ConfigurableDff& dff) {
                return fmt::format("ConfigurableDff {{ dff_json: {} }}", length_of(dff.dff_json));
            },
            [](const Cfg& cfg) {
                return fmt::format("Cfg {{ cfg_text: {}, connection: {} }}", length_of(cfg.cfg_text),
                                   debug_text(cfg.connection));
            },
            [](const ConfigurableCfg& cfg) {
                return fmt::format("ConfigurableCfg {{ cfg_text: {} }}", length_of(cfg.cfg_text));
            },
            [](const SmokeConfigurator& smoke) {
                return fmt::format("SmokeConfigurator {{ qxp: {}, vumo_con: {}, extract: {} }}",
                                   smoke.qxp ? fmt::format("Some({})", length_of(*smoke.qxp)) : "None",
                                   debug_text(smoke.vumo_con), smoke.extract);
            },
            [](ModbusHelper) { return std::string("ModbusHelper"); },
            [](const Log& log) { return fmt::format("Log {{ connection: {} }}", debug_text(log.connection)); },
        },
        shown);
}

} // namespace vumo::studio
