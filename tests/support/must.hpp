#pragma once

#include <stdexcept>
#include <type_traits>

#include "platform/result.hpp"

namespace vumo::test {

/// The value of a step that a test relies on but is not about. A failure ends the test with its message.
template <class T>
T must(platform::Result<T> result) {
    if (!result) {
        throw std::runtime_error(result.error().message);
    }
    if constexpr (!std::is_void_v<T>) {
        return *std::move(result);
    }
}

} // namespace vumo::test
