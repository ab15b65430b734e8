#include "workbench/app/commands/window_size.hpp"

#include <nlohmann/json.hpp>

#include "workbench/app/overloaded.hpp"

namespace vumo::studio {
namespace {

constexpr double title_bar_height = 48;
constexpr double form_margin = 24;

constexpr WindowSize workspace{{1460, 800}, Size{560, 460}};
constexpr WindowSize uploader{{512, 384}, std::nullopt};
constexpr WindowSize log_viewer{{840, 720}, Size{300, 300}};
constexpr WindowSize form_without_size{{300, 300}, Size{300, 300}};

std::optional<double> first_number(const nlohmann::json& form, std::initializer_list<const char*> names) {
    for (const auto* name : names) {
        if (const auto member = form.find(name); member != form.end() && member->is_number()) {
            return member->get<double>();
        }
    }
    return std::nullopt;
}

WindowSize form_window(std::string_view dff_json) {
    const auto size = dff_window_size(dff_json);
    const bool can_be_shown = size && size->width >= 1 && size->height >= 1;
    return can_be_shown ? WindowSize{*size, std::nullopt} : form_without_size;
}

} // namespace

std::optional<Size> dff_window_size(std::string_view dff_json) {
    const auto form = nlohmann::json::parse(dff_json, nullptr, /*allow_exceptions=*/false);
    const auto width = first_number(form, {"ClientWidth", "Width"});
    const auto height = first_number(form, {"ClientHeight", "Height"});
    if (!width || !height) {
        return std::nullopt;
    }
    return Size{*width, *height + title_bar_height + form_margin};
}

WindowSize window_size(const WindowMode& shown) {
    return std::visit(Overloaded{
                          [](mode::Dev) { return workspace; },
                          [](const mode::Dff& dff) { return form_window(dff.dff_json); },
                          [](const mode::ConfigurableDff& dff) { return form_window(dff.dff_json); },
                          [](const mode::Cfg&) { return uploader; },
                          [](const mode::ConfigurableCfg&) { return uploader; },
                          [](const mode::SmokeConfigurator&) { return workspace; },
                          [](mode::ModbusHelper) { return workspace; },
                          [](const mode::Log&) { return log_viewer; },
                      },
                      shown);
}

} // namespace vumo::studio
