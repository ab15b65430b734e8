#include "driver/setup/structured_data.hpp"

#include <algorithm>
#include <charconv>

#include <fmt/core.h>

#include "driver/setup/parser.hpp"
#include "platform/text.hpp"

namespace vumo::driver {
namespace {

constexpr std::string_view Separator = "\\";

template <class Number>
std::optional<Number> ParseWhole(std::string_view text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    return error == std::errc{} && end == text.end() ? std::optional(number) : std::nullopt;
}

std::vector<std::string_view> Elements(std::string_view path) {
    std::vector<std::string_view> elements;
    while (!path.empty()) {
        if (const auto element = FetchToken(path, Separator); !element.empty()) {
            elements.push_back(element);
        }
    }
    return elements;
}

auto HasName(std::string_view name) {
    return [name](const TNode& node) { return platform::equals_ignoring_case(node.Name, name); };
}

template <class Node>
Node* Descend(Node& root, const std::vector<std::string_view>& elements) {
    Node* node = &root;
    for (const auto name : elements) {
        const auto child = std::ranges::find_if(node->ChildNodes, HasName(name));
        if (child == node->ChildNodes.end()) {
            return nullptr;
        }
        node = &*child;
    }
    return node;
}

TNode& Ensure(TNode& root, std::string_view path) {
    TNode* node = &root;
    for (const auto name : Elements(path)) {
        auto* child = Descend(*node, {name});
        node = child != nullptr ? child : &node->ChildNodes.emplace_back(TNode{.Name = std::string(name)});
    }
    return *node;
}

/// Null for the root and for a path that has no node.
TNode* ParentOf(TNode& root, std::string_view path) {
    auto elements = Elements(path);
    if (elements.empty() || Descend(root, elements) == nullptr) {
        return nullptr;
    }
    elements.pop_back();
    return Descend(root, elements);
}

void Merge(const TNode& source, TNode& target) {
    target.Value = source.Value;
    for (const auto& child : source.ChildNodes) {
        Merge(child, Ensure(target, child.Name));
    }
}

std::optional<std::vector<std::string>> ChildNames(const TNode* node, bool ofBranches) {
    if (node == nullptr) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (const auto& child : node->ChildNodes) {
        if (child.IsBranch() == ofBranches) {
            names.push_back(child.Name);
        }
    }
    return names;
}

} // namespace

bool TNode::Compare(const TNode& other) const {
    return Name == other.Name && Value == other.Value &&
           std::ranges::equal(ChildNodes, other.ChildNodes, &TNode::Compare);
}

std::optional<std::int32_t> ParseInteger(std::string_view text) {
    return ParseWhole<std::int32_t>(text);
}

std::string JoinPath(std::string_view path, std::string_view name) {
    return path.empty() ? std::string(name) : fmt::format("{}{}{}", path, Separator, name);
}

const TNode* TStructuredData::FindNode(std::string_view path) const {
    return Descend(RootNode, Elements(path));
}

std::string TStructuredData::ReadString(std::string_view path, std::string_view fallback) const {
    const auto* node = FindNode(path);
    return node != nullptr ? node->Value : std::string(fallback);
}

std::int32_t TStructuredData::ReadInteger(std::string_view path, std::int32_t fallback) const {
    return ParseInteger(ReadString(path)).value_or(fallback);
}

bool TStructuredData::ReadBoolean(std::string_view path, bool fallback) const {
    return ReadInteger(path, fallback ? 1 : 0) == 1;
}

double TStructuredData::ReadFloat(std::string_view path, double fallback) const {
    return ParseWhole<double>(ReadString(path)).value_or(fallback);
}

void TStructuredData::WriteString(std::string_view path, std::string_view text) {
    Ensure(RootNode, path).Value = text;
}

void TStructuredData::WriteInteger(std::string_view path, std::int32_t value) {
    WriteString(path, std::to_string(value));
}

void TStructuredData::WriteBoolean(std::string_view path, bool value) {
    WriteInteger(path, value ? 1 : 0);
}

void TStructuredData::WriteFloat(std::string_view path, double value) {
    WriteString(path, fmt::format("{}", value));
}

std::optional<std::vector<std::string>> TStructuredData::GetKeyNames(std::string_view path) const {
    return ChildNames(FindNode(path), true);
}

std::optional<std::vector<std::string>> TStructuredData::GetValueNames(std::string_view path) const {
    return ChildNames(FindNode(path), false);
}

std::string TStructuredData::GetRootNodeName() const {
    const auto branch = std::ranges::find_if(RootNode.ChildNodes, &TNode::IsBranch);
    return branch != RootNode.ChildNodes.end() ? branch->Name : "";
}

bool TStructuredData::IsBranch(std::string_view path) const {
    const auto* node = FindNode(path);
    return node != nullptr && node->IsBranch();
}

void TStructuredData::DeleteKey(std::string_view path) {
    if (auto* parent = ParentOf(RootNode, path)) {
        parent->ChildNodes.erase(std::ranges::find_if(parent->ChildNodes, HasName(Elements(path).back())));
    }
}

void TStructuredData::RenameKey(std::string_view path, std::string_view newName) {
    if (auto* parent = ParentOf(RootNode, path)) {
        Ensure(RootNode, path).Name = newName;
        std::ranges::sort(parent->ChildNodes, {}, [](const TNode& node) { return platform::to_lower(node.Name); });
    }
}

void TStructuredData::CopyKey(std::string_view path, std::string_view newPath) {
    if (const auto* node = FindNode(path)) {
        const TNode source = *node; // The new path may lie inside it.
        Merge(source, Ensure(RootNode, newPath));
    }
}

void TStructuredData::AddRefNode(const TNode& node, std::string_view path) {
    const TNode source = node; // Creating the path may move a node of this tree.
    Merge(source, Ensure(RootNode, JoinPath(path, source.Name)));
}

} // namespace vumo::driver
