#pragma once

#include <functional>

/// For tests that run Qt's event loop inside their own process.
namespace vumo::test {

/// As `eventually`, but Qt's events are handled while it waits, deferred deletions among them.
[[nodiscard]] bool eventually_in_qt(const std::function<bool()>& condition);

} // namespace vumo::test
