#pragma once

#include <filesystem>

#include "workbench/app/doors/command_host.hpp"

namespace vumo::studio {

/// Listens at `pipe` at once, in place of whatever an earlier instance left there, and throws if it cannot.
/// Second starts wait until the returned task is started, which then answers them for ever.
Async<> serve_instance_requests(const bus::Executor& executor, const std::filesystem::path& pipe, CommandHost& host);

} // namespace vumo::studio
