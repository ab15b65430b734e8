#include "packaging/tests/release.hpp"

#include "platform/processes/process.hpp"
#include "platform/settings/installation.hpp"
#include "platform/settings/registry.hpp"
#include "platform/storage/folders.hpp"
#include "tests/support/eventually.hpp"
#include "tests/support/must.hpp"
#include "tests/support/paths.hpp"

namespace fs = std::filesystem;

namespace vumo::test {

void run_tool(const fs::path& program, std::vector<std::string> arguments) {
    const auto run = must(platform::run_captured({.program = program, .arguments = std::move(arguments)}));
    if (run.exit_code != 0) {
        throw std::runtime_error(program.string() + " failed: " + run.errors);
    }
}

Release::Release(std::string version) : version_(std::move(version)) {
    const auto program = tree_.write("bin/vumo-field-manager", "#!/bin/sh\necho " + version_ + " >>\"$HOME/starts\"\n");
    fs::permissions(program, fs::perms::owner_all);
    tree_.write("share/vumo/version", version_);
}

fs::path Release::make_setup() const {
    auto setup = output_ / "setup";
    run_tool(source_folder() / "packaging/make_setup", {program_path("vumo-extractor"), tree_.path(), version_, setup});
    return setup;
}

void Release::install_into(const fs::path& folder) const {
    run_tool(make_setup(), {"/VERYSILENT", "/DIR=" + folder.string()});
    if (!eventually([this] { return started_versions().contains(version_ + '\n'); })) {
        throw std::runtime_error("The setup did not start Field Manager");
    }
}

std::string started_versions() {
    return platform::read_file(platform::home_folder() / "starts").value_or("");
}

std::string installed_value(std::string_view name) {
    return platform::RegistryKey(platform::RegistryRoot::Machine, platform::field_manager_key)
        .read_text(name)
        .value_or("");
}

} // namespace vumo::test
