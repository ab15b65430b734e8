#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "driver/setup/structured_data.hpp"

/// The format of the text storage. It looks like XML but has no escapes, so a value is stored as it stands.
namespace vumo::tray {

struct TElement {
    std::string Name;
    std::vector<std::pair<std::string, std::string>> Attributes;
    std::vector<TElement> Children;
    /// Only an element that has a closing tag and no children has one.
    std::optional<std::string> Text;
};

/// A nameless element that holds those at the top of the text; nothing when the text is not well formed.
/// Line breaks count for nothing, not even inside a value.
[[nodiscard]] std::optional<TElement> ParseTaggedText(std::string text);

/// The node as an element of that name; nothing when a name or a value would not read back.
[[nodiscard]] std::optional<std::string> WriteTaggedText(const driver::TNode& node, std::string_view name);

} // namespace vumo::tray
