#pragma once

#include <string>

#include "workbench/app/dff/component.hpp"

namespace vumo::studio {

/// The JSON text from which a page draws a device form: an object for each component with "Name", "Type", its
/// properties and "Children". Binary values become strings with one character, U+0000 to U+00FF, for each byte.
std::string dff_component_to_json(const DffComponent& component);

} // namespace vumo::studio
