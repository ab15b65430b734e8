#include <cstdlib>

#include "workbench/app/cli/resolve.hpp"
#include "workbench/app/cli/split.hpp"

using namespace vumo::studio;

/// Quoting the words of a line gives the same words, and every line ends as a command or a message.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto words = split_cli_args(vumo::bus::as_chars({data, size}));
    if (!words) {
        return 0;
    }
    const auto resolved = [&] {
        auto with_program = *words;
        with_program.insert(with_program.begin(), "vumo-studio");
        return read_command(with_program, "/");
    }();
    if (!resolved) {
        return 0;
    }
    debug_text(*resolved);
    std::string quoted;
    for (const auto& word : *words) {
        quoted += '"' + word + '"';
    }
    if (split_cli_args(quoted) != words) {
        std::abort();
    }
    return 0;
}
