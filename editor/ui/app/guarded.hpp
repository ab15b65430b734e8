#pragma once

#include <type_traits>

#include "editor/model/host.hpp"

namespace vumo::editor {

/// Runs a handler's work. An error is logged, since it must not travel through Qt, and gives an empty result.
template <class Work>
std::invoke_result_t<Work> Guarded(Work work) {
    try {
        return work();
    } catch (const std::exception& error) {
        LogError(error);
        return std::invoke_result_t<Work>();
    }
}

} // namespace vumo::editor
