#pragma once

#include <cstdlib>

/// A fuzz target reports a finding by crashing.
inline void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}
