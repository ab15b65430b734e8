#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>

#include <fmt/core.h>

#include "packaging/setup/install.hpp"
#include "platform/storage/files.hpp"
#include "platform/storage/folders.hpp"

namespace vumo::setup {
namespace {

constexpr int wrong_command_line = 2;

struct Options {
    bool silent = false;
    std::filesystem::path folder = default_install_folder();
};

std::optional<Options> parse_options(std::span<char*> arguments) {
    constexpr std::string_view folder_option = "/DIR=";
    Options options;
    for (const std::string_view argument : arguments) {
        if (argument == "/VERYSILENT") {
            options.silent = true;
        } else if (argument.starts_with(folder_option) && argument != folder_option) {
            options.folder = argument.substr(folder_option.size());
        } else {
            return std::nullopt;
        }
    }
    return options;
}

platform::Result<> run_setup(const Options& options) {
    const auto own_bytes = platform::read_file(platform::program_file());
    if (!own_bytes) {
        return std::unexpected(own_bytes.error());
    }
    const auto payload = find_payload(*own_bytes);
    if (!payload) {
        return std::unexpected(payload.error());
    }
    auto installed = install(*payload, options.folder);
    if (installed && !options.silent) {
        fmt::print("The VUMO suite {} is installed in {}\n", payload->version, options.folder.string());
    }
    return installed;
}

} // namespace
} // namespace vumo::setup

int main(int argc, char** argv) {
    const auto options = vumo::setup::parse_options(std::span(argv, argc).subspan(1));
    if (!options) {
        fmt::print(stderr, "Usage: {} [/VERYSILENT] [/DIR=FOLDER]\n", argv[0]);
        return vumo::setup::wrong_command_line;
    }
    if (const auto done = vumo::setup::run_setup(*options); !done) {
        fmt::print(stderr, "{}\n", done.error().message);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
