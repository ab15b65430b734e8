#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/result.hpp"

namespace vumo::platform {

enum class RegistryRoot {
    /// The user's choices.
    User,
    /// What is installed, and where.
    Machine,
};

using RegistryValue = std::variant<std::string, std::vector<std::string>, std::uint32_t>;

/// Names a key of the settings tree that the suite's programs share; the key itself need not exist.
///
/// Paths are separated by backslashes, and no name depends on letter case. A key is a folder and a value is a
/// file in it, so a damaged value harms no other and any number of processes can write at once.
/// Something missing gives an error that `is_not_found()`.
class RegistryKey {
public:
    RegistryKey(RegistryRoot root, std::string_view path);

    [[nodiscard]] RegistryKey subkey(std::string_view path) const;

    [[nodiscard]] bool exists() const;
    [[nodiscard]] Result<> create() const;

    /// Both lists are in alphabetical order, with each name spelt as it was first written.
    [[nodiscard]] Result<std::vector<std::string>> subkey_names() const;
    [[nodiscard]] Result<std::vector<std::string>> value_names() const;

    [[nodiscard]] Result<RegistryValue> read(std::string_view name) const;

    /// A value of another type gives `std::errc::invalid_argument`.
    [[nodiscard]] Result<std::string> read_text(std::string_view name) const;

    /// Creates the key when it is missing. A text that is not UTF-8 gives `std::errc::illegal_byte_sequence`.
    [[nodiscard]] Result<> write(std::string_view name, const RegistryValue& value) const;

    /// Removing a value that does not exist succeeds.
    [[nodiscard]] Result<> remove(std::string_view name) const;

private:
    [[nodiscard]] std::filesystem::path folder() const;

    RegistryRoot root_;
    std::vector<std::string> path_;
};

} // namespace vumo::platform
