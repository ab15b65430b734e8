#include "fieldapp/app/window/command_line.hpp"

#include <algorithm>

namespace vumo::field {

bool asksForHelp(std::span<char* const> arguments) {
    return std::ranges::any_of(arguments.subspan(std::min<std::size_t>(1, arguments.size())), [](const char* word) {
        const std::string_view argument(word);
        return argument == "-h" || argument == "--help";
    });
}

std::string unexpectedArgumentText(std::string_view argument) {
    return "error: unexpected argument '" + std::string(argument) + "' found\n\n" + std::string(usage);
}

} // namespace vumo::field
