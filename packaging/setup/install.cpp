#include "packaging/setup/install.hpp"

#include <set>

#include "packaging/setup/desktop_entries.hpp"
#include "packaging/setup/refusal.hpp"
#include "platform/processes/instance_lock.hpp"
#include "platform/processes/process.hpp"
#include "platform/settings/installation.hpp"
#include "platform/settings/registry.hpp"
#include "platform/storage/files.hpp"
#include "platform/storage/folders.hpp"
#include "platform/text.hpp"

namespace fs = std::filesystem;

namespace vumo::setup {
namespace {

using platform::RegistryKey;
using platform::RegistryRoot;
using platform::Result;

/// Marks a folder as an installation, and lists the files that the setup put there.
constexpr std::string_view manifest_name = ".installed-files";
constexpr std::string_view field_manager = "bin/vumo-field-manager";

RegistryKey app_key(RegistryRoot root) {
    return {root, platform::field_manager_key};
}

/// Writes registry values in such a way that they can be taken back.
class RegistryChanges {
public:
    Result<> write(const RegistryKey& key, std::string_view name, const std::string& text) {
        earlier_.push_back({key, name, key.read(name)});
        return key.write(name, text);
    }

    void take_back() const {
        for (const auto& [key, name, value] : earlier_) {
            std::ignore = value ? key.write(name, *value) : key.remove(name);
        }
    }

private:
    struct Earlier {
        RegistryKey key;
        std::string_view name;
        Result<platform::RegistryValue> value;
    };

    std::vector<Earlier> earlier_;
};

Result<> unpack_with_manifest(const Payload& payload, const fs::path& folder) {
    const auto files = unpack(payload.archive, folder);
    if (!files) {
        return std::unexpected(files.error());
    }
    std::string manifest;
    for (const auto& file : *files) {
        manifest += file.string() + '\n';
    }
    return platform::save_file(folder / manifest_name, manifest);
}

/// Some programs keep the user's choices beside themselves.
void carry_over_foreign_files(const fs::path& from, const fs::path& to) {
    const auto manifest = platform::read_file(from / manifest_name).value_or("");
    const auto lines = platform::split(manifest, '\n');
    const std::set<fs::path> installed(lines.begin(), lines.end());
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        const auto name = entry.path().lexically_relative(from);
        if ((entry.is_symlink() || entry.is_regular_file()) && !installed.contains(name) && !fs::exists(to / name)) {
            fs::create_directories((to / name).parent_path());
            fs::copy(entry, to / name, fs::copy_options::copy_symlinks);
        }
    }
}

Result<> register_and_start(const Payload& payload, const fs::path& folder, RegistryChanges& registry) {
    const auto program = folder / field_manager;
    const auto machine = app_key(RegistryRoot::Machine);
    // The version comes last of the three: until it is written, the updater offers this release again.
    for (const auto& [key, name, text] : std::initializer_list<std::tuple<RegistryKey, std::string_view, std::string>>{
             {machine, "InstallDir", folder},
             {machine, "InstallPath", program},
             {machine, "Version", payload.version},
             {app_key(RegistryRoot::User), "StartedSiceLastInstall", "False"}}) {
        if (auto written = registry.write(key, name, text); !written) {
            return written;
        }
    }
    return platform::start_detached({.program = program, .working_folder = program.parent_path()});
}

/// Afterwards `staging` holds whichever installation is not wanted.
Result<> swap_in(const Payload& payload, const fs::path& staging, const fs::path& folder) {
    if (auto exchanged = platform::exchange_folders(staging, folder); !exchanged) {
        return exchanged;
    }
    RegistryChanges registry;
    auto started = register_and_start(payload, folder, registry);
    if (!started) {
        registry.take_back();
        if (auto restored = platform::exchange_folders(staging, folder); !restored) {
            return restored;
        }
    }
    return started;
}

Result<> replace_installation(const Payload& payload, const fs::path& folder) {
    if (!fs::is_empty(folder) && !fs::exists(folder / manifest_name)) {
        return refusal("The folder " + folder.string() + " holds something other than an installation of the suite");
    }
    // Always the same name, so that the next setup clears away what a killed one has left.
    const platform::RemovedAtExit staging(folder.parent_path() / ('.' + folder.filename().string() + ".vumo-setup"));
    fs::remove_all(staging.path());
    fs::create_directory(staging.path(), folder);

    if (auto unpacked = unpack_with_manifest(payload, staging.path()); !unpacked) {
        return unpacked;
    }
    carry_over_foreign_files(folder, staging.path());
    auto swapped = swap_in(payload, staging.path(), folder);
    if (swapped) {
        add_to_menu(folder);
    }
    return swapped;
}

} // namespace

fs::path default_install_folder() {
    return app_key(RegistryRoot::Machine).read_text("InstallDir").value_or(platform::data_folder() / "suite");
}

Result<> install(const Payload& payload, const fs::path& folder) {
    const auto lock = platform::InstanceLock::try_acquire("setup");
    if (!lock) {
        return std::unexpected(lock.error());
    }
    if (!*lock) {
        return refusal("Another setup is running");
    }
    try {
        fs::create_directories(folder);
        return replace_installation(payload, fs::canonical(folder));
    } catch (const fs::filesystem_error& error) {
        return platform::failure("install into", folder.native(), error.code());
    }
}

} // namespace vumo::setup
