#pragma once

#include <string_view>

namespace vumo::server {

/// The text of openapi.yaml.
std::string_view api_document();

} // namespace vumo::server
