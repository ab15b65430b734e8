#include "driver/setup/storage.hpp"

#include "platform/settings/registry.hpp"

namespace vumo::driver {
namespace {

using Names = std::vector<std::string>;

platform::RegistryKey UserKey(std::string_view path) {
    return {platform::RegistryRoot::User, path};
}

} // namespace

bool TRegistryStructuredDataStorage::Load(std::string_view key, std::string_view path, TStructuredData& tree) {
    const auto registry = UserKey(key);
    bool complete = true;
    for (const auto& name : registry.value_names().value_or(Names{})) {
        if (const auto text = registry.read_text(name)) {
            tree.WriteString(JoinPath(path, name), *text);
        } else {
            const bool isOtherType = text.error().code == std::errc::invalid_argument;
            Report(isOtherType ? "Invalid data type for '" + name + "'" : text.error().message);
            complete = false;
        }
    }
    for (const auto& name : registry.subkey_names().value_or(Names{})) {
        complete &= Load(JoinPath(key, name), JoinPath(path, name), tree);
    }
    return complete;
}

bool TRegistryStructuredDataStorage::Save(std::string_view path, std::string_view key, const TStructuredData& tree) {
    const auto registry = UserKey(key);
    if (const auto created = registry.create(); !created) {
        Report(created.error().message);
        return false;
    }
    bool complete = true;
    for (const auto& name : tree.GetValueNames(path).value_or(Names{})) {
        if (const auto written = registry.write(name, tree.ReadString(JoinPath(path, name))); !written) {
            Report(written.error().message);
            complete = false;
        }
    }
    for (const auto& name : tree.GetKeyNames(path).value_or(Names{})) {
        complete &= Save(JoinPath(path, name), JoinPath(key, name), tree);
    }
    return complete;
}

} // namespace vumo::driver
