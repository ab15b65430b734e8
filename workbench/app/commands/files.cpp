#include "workbench/app/commands/files.hpp"

#include <fmt/core.h>

#include "platform/storage/files.hpp"
#include "platform/text.hpp"
#include "workbench/app/dff/document.hpp"
#include "workbench/app/dff/reader.hpp"
#include "workbench/app/overloaded.hpp"
#include "workbench/app/text.hpp"

namespace vumo::studio {
namespace {

using Contents = std::expected<std::string, std::string>;
using LoadedMode = std::expected<WindowMode, std::string>;

constexpr std::uintmax_t longest_file = platform::longest_chosen_file;

Contents read_bytes(const std::filesystem::path& file) {
    auto bytes = platform::read_file(file, longest_file);
    if (!bytes) {
        const auto code = bytes.error().code;
        if (code == std::errc::file_too_large) {
            return std::unexpected(bytes.error().message);
        }
        return std::unexpected(fmt::format("{} (os error {})", code.message(), code.value()));
    }
    return *std::move(bytes);
}

template <typename Mode, typename... Rest>
LoadedMode showing(Contents contents, const Rest&... rest) {
    if (!contents) {
        return std::unexpected(contents.error());
    }
    return Mode{*std::move(contents), rest...};
}

LoadedMode smoke_configurator(const command::SmokeConfigurator& smoke) {
    if (!smoke.qxp_file) {
        return mode::SmokeConfigurator{std::nullopt, smoke.vumo_con, smoke.extract};
    }
    return showing<mode::SmokeConfigurator>(read_text_file(*smoke.qxp_file), smoke.vumo_con, smoke.extract);
}

} // namespace

Contents read_text_file(const std::filesystem::path& file) {
    auto text = read_bytes(file);
    if (text && !platform::is_utf8(*text)) {
        return std::unexpected(std::string(invalid_utf8_text));
    }
    return text;
}

Contents read_dff_file(const std::filesystem::path& file) {
    const auto bytes = read_bytes(file);
    if (!bytes) {
        return bytes;
    }
    const auto form = parse_dff(bus::as_bytes(*bytes));
    if (!form) {
        return std::unexpected("Dff parse error");
    }
    return dff_component_to_json(*form);
}

LoadedMode load_window_mode(const command::OpenWindow& open) {
    using namespace command;
    return std::visit(
        Overloaded{
            [](Dev) { return LoadedMode(mode::Dev{}); },
            [](const Dff& dff) { return showing<mode::Dff>(read_dff_file(dff.file), dff.unit_con); },
            [](const ConfigurableDff& dff) { return showing<mode::ConfigurableDff>(read_dff_file(dff.file)); },
            [](const Cfg& cfg) { return showing<mode::Cfg>(read_text_file(cfg.file), cfg.unit_con); },
            [](const ConfigurableCfg& cfg) { return showing<mode::ConfigurableCfg>(read_text_file(cfg.file)); },
            [](const SmokeConfigurator& smoke) { return smoke_configurator(smoke); },
            [](ModbusHelper) { return LoadedMode(mode::ModbusHelper{}); },
            [](const Log& log) { return LoadedMode(mode::Log{log.unit_con}); },
        },
        open);
}

} // namespace vumo::studio
