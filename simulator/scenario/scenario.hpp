#pragma once

#include <string_view>

#include "simulator/setup.hpp"

namespace vumo::sim {

/// Reads the JSON form that README.md describes. Throws `ScenarioError`.
Scenario parse_scenario(std::string_view json);

/// "demo", "factory-new", "addressed" or "full-bus"; any other text is the path of a file. Throws `ScenarioError`.
Scenario load_scenario(std::string_view name_or_path);

} // namespace vumo::sim
