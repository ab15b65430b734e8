#include "platform/settings/registry.hpp"

#include <algorithm>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/storage/descriptor.hpp"
#include "platform/storage/files.hpp"
#include "platform/storage/folders.hpp"
#include "platform/text.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace vumo::platform {
namespace {

/// Begins the file name of a value, so that a value and a subkey may have the same name.
constexpr char value_mark = '@';

fs::path root_folder(RegistryRoot root) {
    return (root == RegistryRoot::User ? config_folder() : data_folder()) / "registry";
}

Result<std::vector<std::string>> entries_of(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; entry != end; entry.increment(error)) {
        names.push_back(entry->path().filename());
    }
    if (error) {
        return failure("read the registry key", folder.native(), error);
    }
    std::ranges::sort(names, {}, to_lower);
    return names;
}

/// The entry that has this name in any letter case, or else where a new one belongs.
fs::path find_entry(const fs::path& folder, const std::string& name) {
    for (const auto& entry : entries_of(folder).value_or(std::vector<std::string>{})) {
        if (equals_ignoring_case(entry, name)) {
            return folder / entry;
        }
    }
    return folder / name;
}

fs::path value_file(const fs::path& folder, std::string_view name) {
    return find_entry(folder, value_mark + escape_file_name(name));
}

Result<std::vector<std::string>> names_in(const fs::path& folder, bool of_values) {
    auto entries = entries_of(folder);
    if (!entries) {
        return entries;
    }
    std::vector<std::string> names;
    for (const auto& entry : *entries) {
        if (!entry.starts_with('.') && entry.starts_with(value_mark) == of_values) {
            names.push_back(unescape_file_name(entry.substr(of_values ? 1 : 0)));
        }
    }
    return names;
}

/// Held by writers, so that two of them never create one name in two spellings.
Result<Descriptor> lock_root(RegistryRoot root) {
    const auto folder = root_folder(root);
    if (auto created = create_folder(folder, Access::OwnerOnly); !created) {
        return std::unexpected(created.error());
    }
    return lock_file(folder / ".lock");
}

/// The files hold JSON, which has room for Unicode text only.
bool is_storable(const RegistryValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return is_utf8(*text);
    }
    if (const auto* texts = std::get_if<std::vector<std::string>>(&value)) {
        return std::ranges::all_of(*texts, is_utf8);
    }
    return true;
}

std::string encode(const RegistryValue& value) {
    return std::visit([](const auto& content) { return json(content); }, value).dump() + '\n';
}

std::optional<RegistryValue> decode(std::string_view text) {
    const auto document = json::parse(text, nullptr, false);
    if (document.is_string()) {
        return document.get<std::string>();
    }
    if (document.is_number_unsigned() && document <= std::numeric_limits<std::uint32_t>::max()) {
        return document.get<std::uint32_t>();
    }
    if (document.is_array() && std::ranges::all_of(document, &json::is_string)) {
        return document.get<std::vector<std::string>>();
    }
    return std::nullopt;
}

} // namespace

RegistryKey::RegistryKey(RegistryRoot root, std::string_view path) : root_(root) {
    for (const auto name : split(path, '\\')) {
        if (!name.empty()) {
            path_.emplace_back(name);
        }
    }
}

RegistryKey RegistryKey::subkey(std::string_view path) const {
    RegistryKey key(root_, path);
    key.path_.insert(key.path_.begin(), path_.begin(), path_.end());
    return key;
}

bool RegistryKey::exists() const {
    std::error_code error;
    return fs::is_directory(folder(), error);
}

Result<> RegistryKey::create() const {
    const auto lock = lock_root(root_);
    if (!lock) {
        return std::unexpected(lock.error());
    }
    return create_folder(folder(), Access::OwnerOnly);
}

Result<std::vector<std::string>> RegistryKey::subkey_names() const {
    return names_in(folder(), false);
}

Result<std::vector<std::string>> RegistryKey::value_names() const {
    return names_in(folder(), true);
}

Result<RegistryValue> RegistryKey::read(std::string_view name) const {
    const auto file = value_file(folder(), name);
    const auto text = read_file(file);
    if (!text) {
        return std::unexpected(text.error());
    }
    if (auto value = decode(*text)) {
        return *std::move(value);
    }
    return std::unexpected(
        Error{make_error_code(std::errc::bad_message), "The registry value " + file.string() + " is damaged"});
}

Result<std::string> RegistryKey::read_text(std::string_view name) const {
    auto value = read(name);
    if (!value) {
        return std::unexpected(value.error());
    }
    if (auto* text = std::get_if<std::string>(&*value)) {
        return std::move(*text);
    }
    return std::unexpected(Error{make_error_code(std::errc::invalid_argument),
                                 "The registry value " + std::string(name) + " is not a text"});
}

Result<> RegistryKey::write(std::string_view name, const RegistryValue& value) const {
    if (!is_storable(value)) {
        // Stored with replacement characters, the text would come back as another.
        return failure("write the registry value", name, make_error_code(std::errc::illegal_byte_sequence));
    }
    const auto lock = lock_root(root_);
    if (!lock) {
        return std::unexpected(lock.error());
    }
    const auto key_folder = folder();
    if (auto created = create_folder(key_folder, Access::OwnerOnly); !created) {
        return created;
    }
    return save_file(value_file(key_folder, name), encode(value), Access::OwnerOnly);
}

Result<> RegistryKey::remove(std::string_view name) const {
    const auto file = value_file(folder(), name);
    std::error_code error;
    fs::remove(file, error);
    if (error) {
        return failure("remove", file.native(), error);
    }
    return {};
}

fs::path RegistryKey::folder() const {
    auto reached = root_folder(root_);
    for (const auto& name : path_) {
        reached = find_entry(reached, escape_file_name(name));
    }
    return reached;
}

} // namespace vumo::platform
