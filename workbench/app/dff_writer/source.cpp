#include "workbench/app/dff_writer/source.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "bus/codec/numbers.hpp"
#include "platform/storage/files.hpp"

namespace vumo::studio {
namespace {

using Json = nlohmann::ordered_json;

DffValue::Binary to_binary(const Json& source, const std::filesystem::path& folder) {
    if (source.contains("hex")) {
        auto digits = source["hex"].get<std::string>();
        std::erase(digits, ' ');
        if (auto bytes = bus::bytes_from_hex(digits); bytes && digits.size() % 2 == 0) {
            return *bytes;
        }
    } else if (source.contains("file")) {
        const auto bytes = platform::read_file(folder / source["file"].get<std::string>());
        if (!bytes) {
            throw std::runtime_error(bytes.error().message);
        }
        return bus::to_bytes(*bytes);
    } else if (source.contains("binary")) {
        DffValue::Binary joined;
        for (const auto& piece : source["binary"]) {
            bus::append(joined, to_binary(piece, folder));
        }
        return joined;
    }
    throw std::invalid_argument("Not a value of a device form: " + source.dump());
}

DffValue to_value(const Json& source, const std::filesystem::path& folder) {
    if (source.is_null()) {
        return {};
    }
    if (source.is_boolean()) {
        return {source.get<DffValue::Bool>()};
    }
    if (source.is_number_integer()) {
        return {source.get<DffValue::Int>()};
    }
    if (source.is_number()) {
        return {source.get<DffValue::Float>()};
    }
    if (source.is_string()) {
        return {source.get<DffValue::String>()};
    }
    if (source.is_array()) {
        DffValue::List items;
        for (const auto& item : source) {
            items.push_back(to_value(item, folder));
        }
        return {std::move(items)};
    }
    if (source.contains("ident")) {
        return {DffValue::Ident{source["ident"].get<std::string>()}};
    }
    if (source.contains("set")) {
        return {source["set"].get<DffValue::Set>()};
    }
    return {to_binary(source, folder)};
}

DffComponent to_component(const Json& source, const std::filesystem::path& folder) {
    DffComponent component{.class_name = source.at("Type").get<std::string>(), .object_name = source.value("Name", "")};
    for (const auto& [name, member] : source.items()) {
        if (name == "Children") {
            for (const auto& child : member) {
                component.children.push_back(to_component(child, folder));
            }
        } else if (name != "Type" && name != "Name") {
            component.properties.push_back({name, to_value(member, folder)});
        }
    }
    return component;
}

} // namespace

DffComponent read_dff_source(std::string_view source, const std::filesystem::path& folder) {
    return to_component(Json::parse(source, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true), folder);
}

} // namespace vumo::studio
