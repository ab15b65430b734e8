#pragma once

#include <expected>
#include <string>

namespace vumo::updater {

enum class App { Zrt };
enum class Mode { Update, Check };

struct ClArgs {
    App app = App::Zrt;
    Mode mode = Mode::Check;
};

/// When there is nothing to run, it has printed the help or the complaint, and gives the exit code.
[[nodiscard]] std::expected<ClArgs, int> parse_cli_args(int argc, const char* const* argv);

[[nodiscard]] std::string to_debug_string(const ClArgs& args);

} // namespace vumo::updater
