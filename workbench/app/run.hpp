#pragma once

#include <string>
#include <vector>

namespace vumo::studio {

/// Where the pages that are embedded in the program are served.
inline constexpr auto embedded_pages_url = "vumo-studio://pages/index.html";

/// The whole life of the process, on its main thread; gives the exit code. `args` begins with the program's path.
int run(const std::vector<std::string>& args, const std::string& pages_url);

} // namespace vumo::studio
