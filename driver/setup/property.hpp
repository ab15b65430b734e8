#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "driver/status/records.hpp"

namespace vumo::driver {

enum class TCommMode : std::uint8_t { Net, Serial };

inline constexpr std::string_view InvalidPropertyValue = "Invalid property value.";

/// One value of an object, bound to its place there, with the text form in which it is stored and shown:
/// integers in decimal, booleans and enumerations by name.
class TProperty {
public:
    using TField = std::variant<std::int32_t*, std::string*, bool*, TCommMode*, EBaudrates*, ECommFormats*>;

    /// The path leads through the sub-objects to the value: `General\ErrorTimeout`.
    TProperty(std::string_view path, TField field) : FPath(path), FField(field) {}

    [[nodiscard]] std::string_view Path() const { return FPath; }
    [[nodiscard]] std::string_view Name() const { return FPath.substr(FPath.rfind('\\') + 1); }

    /// The names of a boolean's or an enumeration's values; empty for other kinds.
    [[nodiscard]] std::span<const std::string_view> Choices() const;

    /// A value that has no name is given as its number.
    [[nodiscard]] std::string Text() const;

    /// False, with the value unchanged, for a text that is none of its values. Names ignore letter case.
    [[nodiscard]] bool SetText(std::string_view text) const;

private:
    std::string_view FPath;
    TField FField;
};

} // namespace vumo::driver
