#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vumo::driver {

/// With children it is a branch, without any a leaf, whatever its value.
struct TNode {
    std::string Name;
    std::string Value;
    std::vector<TNode> ChildNodes;

    [[nodiscard]] bool IsBranch() const { return !ChildNodes.empty(); }

    /// Letter for letter, and child by child in order.
    [[nodiscard]] bool Compare(const TNode& other) const;
};

/// A whole signed decimal number.
[[nodiscard]] std::optional<std::int32_t> ParseInteger(std::string_view text);

[[nodiscard]] std::string JoinPath(std::string_view path, std::string_view name);

/// A tree of named texts. Paths are separated by backslashes and ignore letter case; the empty path is the root.
/// Only writing creates nodes, and children keep the order in which they came.
class TStructuredData {
public:
    /// Null when there is none. It lasts until the tree is changed.
    [[nodiscard]] const TNode* FindNode(std::string_view path) const;

    [[nodiscard]] std::string ReadString(std::string_view path, std::string_view fallback = {}) const;
    [[nodiscard]] std::int32_t ReadInteger(std::string_view path, std::int32_t fallback) const;
    [[nodiscard]] bool ReadBoolean(std::string_view path, bool fallback) const;
    [[nodiscard]] double ReadFloat(std::string_view path, double fallback) const;

    void WriteString(std::string_view path, std::string_view text);
    void WriteInteger(std::string_view path, std::int32_t value);
    void WriteBoolean(std::string_view path, bool value);
    void WriteFloat(std::string_view path, double value);

    /// The names of the node's branches, and of its leaves; nothing when there is no such node.
    [[nodiscard]] std::optional<std::vector<std::string>> GetKeyNames(std::string_view path) const;
    [[nodiscard]] std::optional<std::vector<std::string>> GetValueNames(std::string_view path) const;

    /// The name of the first branch below the root.
    [[nodiscard]] std::string GetRootNodeName() const;

    [[nodiscard]] bool IsBranch(std::string_view path) const;
    [[nodiscard]] bool KeyExists(std::string_view path) const { return FindNode(path) != nullptr; }

    void DeleteKey(std::string_view path);

    /// Sorts the node and its siblings by name afterwards.
    void RenameKey(std::string_view path, std::string_view newName);

    void CopyKey(std::string_view path, std::string_view newPath);

    /// Makes a copy of the node, which may be another tree's, a child of the node at the path.
    void AddRefNode(const TNode& node, std::string_view path);

private:
    TNode RootNode;
};

} // namespace vumo::driver
