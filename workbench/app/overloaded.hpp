#pragma once

namespace vumo::studio {

/// Makes one visitor of several lambdas.
template <typename... Cases>
struct Overloaded : Cases... {
    using Cases::operator()...;
};

} // namespace vumo::studio
