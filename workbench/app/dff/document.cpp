#include "workbench/app/dff/document.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "workbench/app/overloaded.hpp"
#include "workbench/app/text.hpp"

namespace vumo::studio {
namespace {

using Json = nlohmann::json;

/// Form authors write a line break in a caption as the two characters backslash and "n".
std::string with_line_feeds(std::string_view text) {
    constexpr std::string_view written = "\\n";
    std::string result;
    for (auto found = text.find(written); found != std::string_view::npos; found = text.find(written)) {
        result += text.substr(0, found);
        result += '\n';
        text.remove_prefix(found + written.size());
    }
    result += text;
    return result;
}

std::string one_character_per_byte(const DffValue::Binary& bytes) {
    std::string text;
    for (const auto byte : bytes) {
        append_utf8(text, byte);
    }
    return text;
}

Json dff_value_to_json(const DffValue& value) {
    return std::visit(Overloaded{
                          [](DffValue::Null) { return Json(); },
                          [](DffValue::Int number) { return Json(number); },
                          [](DffValue::Float number) { return std::isfinite(number) ? Json(number) : Json(); },
                          [](DffValue::Bool flag) { return Json(flag); },
                          [](const DffValue::String& text) { return Json(with_line_feeds(text)); },
                          [](const DffValue::Ident& ident) { return Json(ident.name); },
                          [](const DffValue::Binary& bytes) { return Json(one_character_per_byte(bytes)); },
                          [](const DffValue::Set& names) { return Json(names); },
                          [](const DffValue::List& values) {
                              auto array = Json::array();
                              for (const auto& item : values) {
                                  array.push_back(dff_value_to_json(item));
                              }
                              return array;
                          },
                      },
                      value.content);
}

/// A later member replaces an earlier one of the same name.
Json to_object(const DffComponent& component) {
    auto object = Json::object();
    if (!component.object_name.empty()) {
        object["Name"] = component.object_name;
    }
    object["Type"] = component.class_name;
    for (const auto& [name, value] : component.properties) {
        object[name] = dff_value_to_json(value);
    }
    auto& children = object["Children"] = Json::array();
    for (const auto& child : component.children) {
        children.push_back(to_object(child));
    }
    return object;
}

} // namespace

std::string dff_component_to_json(const DffComponent& component) {
    return to_object(component).dump();
}

} // namespace vumo::studio
