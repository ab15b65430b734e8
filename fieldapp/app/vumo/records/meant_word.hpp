#pragma once

#include "bus/parameter.hpp"

namespace vumo::field {

/// An address word that a module was sent and stored otherwise. A later change of that word starts from it, since
/// the bits that the module holds are not the ones meant.
struct MeantWord {
    int parameter = 0;
    bus::Word value = 0;

    bool operator==(const MeantWord&) const = default;
};

} // namespace vumo::field
