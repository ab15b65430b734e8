#pragma once

#include <compare>
#include <variant>

#include "fieldapp/app/vumo/records/ids.hpp"
#include "fieldapp/bus_client/types/module_identifier.hpp"

namespace vumo::field {

/// Stands for the connected central unit where a module could be meant as well.
struct CurrentCentralUnit {
    auto operator<=>(const CurrentCentralUnit&) const = default;
};

/// Whom a device-form window belongs to.
using DffTarget = std::variant<SearchResultId, CurrentCentralUnit>;

/// The unit that a window of the workbench talks to.
using UnitTarget = std::variant<Address, CurrentCentralUnit>;

} // namespace vumo::field
