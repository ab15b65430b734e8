#include "packaging/setup/desktop_entries.hpp"

#include <fmt/core.h>

#include "platform/storage/files.hpp"
#include "platform/storage/folders.hpp"
#include "platform/text.hpp"

namespace fs = std::filesystem;

namespace vumo::setup {
namespace {

/// One word of an `Exec` line. The line is unescaped twice: as a value of the file, and as a command.
std::string quoted_word(std::string_view text) {
    std::string word;
    for (const char c : text) {
        if (c == '\\') {
            word += R"(\\\)";
        } else if (c == '"' || c == '`' || c == '$') {
            word += R"(\\)";
        } else if (c == '%') {
            word += '%';
        }
        word += c;
    }
    return '"' + word + '"';
}

std::string with_full_path(std::string_view line, const fs::path& installation) {
    const auto value = line.substr(line.find('=') + 1);
    if (line.starts_with("Exec=")) {
        const auto program = value.substr(0, value.find(' '));
        return fmt::format("Exec={}{}", quoted_word((installation / "bin" / program).native()),
                           value.substr(program.size()));
    }
    if (line.starts_with("Icon=")) {
        return fmt::format("Icon={}/share/icons/hicolor/scalable/apps/{}.svg", installation.string(), value);
    }
    return std::string(line);
}

} // namespace

void add_to_menu(const fs::path& installation) {
    std::error_code error;
    for (fs::directory_iterator file(installation / "share/applications", error), end; file != end;
         file.increment(error)) {
        const auto shipped = platform::read_file(*file).value_or("");
        std::string entry;
        for (const auto line : platform::split(platform::trim(shipped), '\n')) {
            entry += with_full_path(line, installation) + '\n';
        }
        if (platform::create_folder(platform::menu_folder())) {
            std::ignore = platform::save_file(platform::menu_folder() / file->path().filename(), entry);
        }
    }
}

} // namespace vumo::setup
