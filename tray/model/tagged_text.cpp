#include "tray/model/tagged_text.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "driver/setup/parser.hpp"
#include "platform/text.hpp"

namespace vumo::tray {
namespace {

using driver::TNode;
using driver::TrimLeftSet;
using driver::TrimSet;

constexpr int DeepestNesting = 256;
constexpr std::string_view NotInNames = " \t\a\r\n<>/=\"\\";

bool Skip(std::string_view& text, std::string_view expected) {
    const auto rest = TrimLeftSet(text);
    if (!rest.starts_with(expected)) {
        return false;
    }
    text = rest.substr(expected.size());
    return true;
}

std::string FetchName(std::string_view& text) {
    text = TrimLeftSet(text);
    const auto name = driver::TextBefore(text, NotInNames);
    text.remove_prefix(name.size());
    return std::string(name);
}

bool ParseAttributes(std::string_view& text, TElement& element) {
    for (auto name = FetchName(text); !name.empty(); name = FetchName(text)) {
        if (!Skip(text, "=") || !Skip(text, "\"") || !text.contains('"')) {
            return false;
        }
        element.Attributes.emplace_back(name, TrimSet(driver::FetchToken(text, "\"")));
    }
    return true;
}

bool ParseElement(std::string_view& text, TElement& element, int depth);

/// Stops before the first thing that is not an element.
bool ParseChildren(std::string_view& text, TElement& parent, int depth) {
    while (!TrimLeftSet(text).starts_with("</") && Skip(text, "<")) {
        if (Skip(text, "?")) {
            driver::FetchTokenStr(text, "?>");
        } else if (depth == DeepestNesting || !ParseElement(text, parent.Children.emplace_back(), depth + 1)) {
            return false;
        }
    }
    return true;
}

/// Begins behind the opening bracket.
bool ParseElement(std::string_view& text, TElement& element, int depth) {
    element.Name = FetchName(text);
    if (element.Name.empty() || !ParseAttributes(text, element)) {
        return false;
    }
    if (Skip(text, "/>")) {
        return true;
    }
    if (!Skip(text, ">") || !ParseChildren(text, element, depth)) {
        return false;
    }
    if (element.Children.empty()) {
        element.Text = driver::TextBeforeStr(text, "</");
        text.remove_prefix(element.Text->size());
    }
    return Skip(text, "</") && platform::equals_ignoring_case(FetchName(text), element.Name) && Skip(text, ">");
}

bool IsName(std::string_view name) {
    return !name.empty() && !name.starts_with('?') && name.find_first_of(NotInNames) == std::string_view::npos;
}

bool CanWrite(const TNode& leaf, std::string_view notInValue) {
    return IsName(leaf.Name) && leaf.Value.find_first_of(notInValue) == std::string::npos;
}

bool WriteOneLine(const TNode& node, std::string& text) {
    std::vector<std::string> attributes;
    for (const auto& leaf : node.ChildNodes) {
        if (!CanWrite(leaf, "\"\r\n")) {
            return false;
        }
        attributes.push_back(fmt::format("{}=\"{}\"", leaf.Name, leaf.Value));
    }
    text += fmt::format(" {}/>\n", fmt::join(attributes, " "));
    return true;
}

bool WriteElement(const TNode& node, std::string_view name, const std::string& indentation, std::string& text) {
    if (!IsName(name)) {
        return false;
    }
    text += fmt::format("{}<{}", indentation, name);
    if (std::ranges::none_of(node.ChildNodes, &TNode::IsBranch)) {
        return WriteOneLine(node, text);
    }
    text += ">\n";
    for (const auto& child : node.ChildNodes) {
        if (child.IsBranch()) {
            continue;
        }
        if (!CanWrite(child, "<\r\n")) {
            return false;
        }
        text += fmt::format("{0}  <{1}>{2}</{1}>\n", indentation, child.Name, child.Value);
    }
    for (const auto& child : node.ChildNodes) {
        if (child.IsBranch() && !WriteElement(child, child.Name, indentation + "  ", text)) {
            return false;
        }
    }
    text += fmt::format("{}</{}>\n", indentation, name);
    return true;
}

} // namespace

std::optional<TElement> ParseTaggedText(std::string text) {
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    std::string_view rest = text;
    TElement document;
    if (!ParseChildren(rest, document, 0) || !TrimSet(rest).empty()) {
        return std::nullopt;
    }
    return document;
}

std::optional<std::string> WriteTaggedText(const TNode& node, std::string_view name) {
    std::string text;
    return WriteElement(node, name, "", text) ? std::optional(text + '\n') : std::nullopt;
}

} // namespace vumo::tray
