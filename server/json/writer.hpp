#pragma once

#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bus/error.hpp"

/// Compact JSON text, written directly: the order of members and the form of numbers are part of the API.
namespace vumo::server::json {

/// JSON text that is already written.
struct Text {
    std::string text;
};

void write(std::string& out, std::string_view text);
void write(std::string& out, const Text& written);

/// The shortest decimal that reads back as `number`, with at least one fractional digit; null unless it is finite.
void write(std::string& out, double number);

/// The problem object of the kind.
void write(std::string& out, bus::ErrorKind kind);

template <std::integral T>
void write(std::string& out, T value) {
    if constexpr (std::same_as<T, bool>) {
        out += value ? "true" : "false";
    } else {
        out += std::to_string(value);
    }
}

template <typename T>
void write(std::string& out, const std::optional<T>& value) {
    if (value) {
        write(out, *value);
    } else {
        out += "null";
    }
}

template <typename T>
void write(std::string& out, const std::vector<T>& items) {
    out += '[';
    for (std::size_t index = 0; index < items.size(); ++index) {
        out += index == 0 ? "" : ",";
        write(out, items[index]);
    }
    out += ']';
}

template <typename T>
Text value(const T& content) {
    Text result;
    write(result.text, content);
    return result;
}

/// Writes an object, member by member: `Object{}.add("data", 5).finish()`.
class Object {
public:
    template <typename T>
    Object& add(std::string_view name, const T& content) {
        text_ += text_.size() == 1 ? "" : ",";
        write(text_, name);
        text_ += ':';
        write(text_, content);
        return *this;
    }

    Text finish() { return {std::move(text_ += '}')}; }

private:
    std::string text_ = "{";
};

} // namespace vumo::server::json
