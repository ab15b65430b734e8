#pragma once

#include "server/handler/connection_address.hpp"
#include "server/handler/handler.hpp"
#include "server/settings.hpp"

namespace vumo::server {

/// A runner on the transport that `address` names. It opens nothing: a wrong address shows in the first answer.
TaskRunner make_task_runner(const bus::Executor& executor, const ConnectionAddress& address,
                            const ServerSettings& settings);

} // namespace vumo::server
