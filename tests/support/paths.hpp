#pragma once

#include <filesystem>
#include <string_view>

namespace vumo::test {

/// The root of the repository.
[[nodiscard]] std::filesystem::path source_folder();

/// The folder of this build, which holds its programs in `bin/` and their data beside them.
[[nodiscard]] std::filesystem::path build_folder();

/// One of the programs of this build; name it under `NEEDS`, so that it is built first.
[[nodiscard]] std::filesystem::path program_path(std::string_view name);

} // namespace vumo::test
