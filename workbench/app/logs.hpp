#pragma once

#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/result.hpp"

namespace vumo::studio {

/// Opens the five rotating log files, each of which takes its own slice of the records.
[[nodiscard]] platform::Result<> start_logging(const std::filesystem::path& folder);

/// From now on, whatever ends the process through `std::terminate` is logged before it is reported as usual.
void log_panics();

/// Logs an exception that escaped one task, such as a command or a client's connection, as `log_panics` would, and
/// gives the text of the error that the task's caller gets instead of its answer. Whoever caught it then ends that task
/// alone, in place of the whole process. `task` names it, as in "The command".
std::string log_failed_task(std::string_view task, const std::exception_ptr& exception);

/// The completion handler of a task that nobody awaits, for which the end of the task is all there is to do.
inline auto ending_alone(std::string_view task) {
    return [task](const std::exception_ptr& exception) {
        if (exception) {
            log_failed_task(task, exception);
        }
    };
}

} // namespace vumo::studio
