#pragma once

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "simulator/scenario/scenario.hpp"

namespace vumo::sim {

/// One JSON object of a scenario. Whatever is wrong in it throws a `ScenarioError` that gives the field's whole path.
class Fields {
public:
    Fields(const nlohmann::json& object, std::string path) : object_(&object), path_(std::move(path)) {
        if (!object.is_object()) {
            throw ScenarioError{(path_.empty() ? "the scenario" : path_) + ": expected an object"};
        }
    }

    [[noreturn]] void refuse(const std::string& key, const std::string& why) const {
        throw ScenarioError{path_of(key) + ": " + why};
    }

    std::optional<std::string> text(const std::string& key) {
        const auto* value = take(key, &nlohmann::json::is_string, "a text");
        return value ? std::optional{value->get<std::string>()} : std::nullopt;
    }

    bool flag(const std::string& key, bool fallback) {
        const auto* value = take(key, &nlohmann::json::is_boolean, "true or false");
        return value ? value->get<bool>() : fallback;
    }

    template <class Number>
    Number number(const std::string& key, Number fallback, Number least, Number most) {
        const std::string expected = "a whole number from " + std::to_string(least) + " to " + std::to_string(most);
        const auto* value = take(key, &nlohmann::json::is_number_unsigned, expected);
        if (!value) {
            return fallback;
        }
        const auto number = value->get<std::uint64_t>();
        if (std::cmp_less(number, least) || std::cmp_greater(number, most)) {
            refuse(key, "expected " + expected);
        }
        return static_cast<Number>(number);
    }

    /// A missing object reads as an empty one.
    Fields object(const std::string& key) {
        static const auto empty = nlohmann::json::object();
        const auto* value = take(key, &nlohmann::json::is_object, "an object");
        return {value ? *value : empty, path_of(key)};
    }

    std::vector<Fields> objects(const std::string& key) {
        std::vector<Fields> elements;
        if (const auto* list = take(key, &nlohmann::json::is_array, "a list")) {
            for (const auto& element : *list) {
                elements.emplace_back(element, path_of(key) + "[" + std::to_string(elements.size()) + "]");
            }
        }
        return elements;
    }

    [[nodiscard]] const nlohmann::json& members() const { return *object_; }

    /// Refuses the fields that nobody asked for, which catches a misspelt name.
    void finish() const {
        for (const auto& member : object_->items()) {
            if (!taken_.contains(member.key())) {
                refuse(member.key(), "unknown field");
            }
        }
    }

private:
    using Test = bool (nlohmann::json::*)() const noexcept;

    [[nodiscard]] std::string path_of(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

    const nlohmann::json* take(const std::string& key, Test is_right_kind, const std::string& expected) {
        taken_.insert(key);
        const auto found = object_->find(key);
        if (found == object_->end()) {
            return nullptr;
        }
        if (!((*found).*is_right_kind)()) {
            refuse(key, "expected " + expected);
        }
        return &*found;
    }

    const nlohmann::json* object_;
    std::string path_;
    std::set<std::string> taken_;
};

} // namespace vumo::sim
