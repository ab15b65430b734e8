#include "updater/logging.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <utility>

#include "platform/text.hpp"

namespace vumo::updater {
namespace {

/// A name's index is the number of levels that it lets pass.
constexpr std::array<std::string_view, 6> level_names{"off", "error", "warn", "info", "debug", "trace"};

} // namespace

platform::LogFilter parse_log_filter(std::string_view directives) {
    // In descending order, so that of two targets that match a record the longer comes first.
    std::map<std::string, std::ptrdiff_t, std::greater<>> levels_passing;
    for (const auto directive : platform::split(directives, ',')) {
        const auto sides = platform::split(directive, '=');
        const auto* name = std::ranges::find(level_names, platform::to_lower(platform::trim(sides.back())));
        if (name != level_names.end()) {
            const auto target = sides.size() > 1 ? platform::trim(sides.front()) : "";
            levels_passing[std::string(target)] = name - level_names.begin();
        }
    }
    if (levels_passing.empty()) {
        levels_passing[""] = 1;
    }
    return [levels_passing](std::string_view target, platform::LogLevel level) {
        const auto rule =
            std::ranges::find_if(levels_passing, [&](const auto& each) { return target.starts_with(each.first); });
        return rule != levels_passing.end() && std::to_underlying(level) < rule->second;
    };
}

void start_logging() {
    const char* directives = std::getenv("VUMO_LOG");
    platform::log_to_standard_error(parse_log_filter(directives != nullptr ? directives : ""));
}

} // namespace vumo::updater
