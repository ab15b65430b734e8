#include "driver/setup/property.hpp"

#include <algorithm>

#include "driver/setup/structured_data.hpp"
#include "platform/text.hpp"

namespace vumo::driver {
namespace {

using Names = std::span<const std::string_view>;

/// In the order of the values.
template <class Value>
constexpr std::array<std::string_view, 0> NamesOf{};
template <>
constexpr auto NamesOf<bool> = std::to_array<std::string_view>({"False", "True"});
template <>
constexpr auto NamesOf<TCommMode> = std::to_array<std::string_view>({"Net", "Serial"});
template <>
constexpr auto NamesOf<EBaudrates> =
    std::to_array<std::string_view>({"bd300", "bd600", "bd1200", "bd2400", "bd4800", "bd9600", "bd19200"});
template <>
constexpr auto NamesOf<ECommFormats> = std::to_array<std::string_view>({"f8e1", "f8n1", "f8o1"});

std::string TextOf(const std::string& text) {
    return text;
}

template <class Value>
std::string TextOf(const Value& value) {
    const Names names = NamesOf<Value>;
    const auto number = static_cast<std::int32_t>(value);
    return number >= 0 && number < std::ssize(names) ? std::string(names[number]) : std::to_string(number);
}

bool Assign(std::string& value, std::string_view text) {
    value = text;
    return true;
}

bool Assign(std::int32_t& value, std::string_view text) {
    const auto number = ParseInteger(platform::trim(text));
    value = number.value_or(value);
    return number.has_value();
}

template <class Value>
bool Assign(Value& value, std::string_view text) {
    const Names names = NamesOf<Value>;
    const auto name =
        std::ranges::find_if(names, [&](auto each) { return platform::equals_ignoring_case(each, text); });
    if (name == names.end()) {
        return false;
    }
    value = static_cast<Value>(name - names.begin());
    return true;
}

} // namespace

Names TProperty::Choices() const {
    return std::visit([]<class Value>(Value*) { return Names(NamesOf<Value>); }, FField);
}

std::string TProperty::Text() const {
    return std::visit([](const auto* value) { return TextOf(*value); }, FField);
}

bool TProperty::SetText(std::string_view text) const {
    return std::visit([text](auto* value) { return Assign(*value, text); }, FField);
}

} // namespace vumo::driver
