#pragma once

#include <filesystem>
#include <string_view>

namespace vumo::test {

/// The root of the repository.
[[nodiscard]] std::filesystem::path source_folder();

/// One of the programs of this build; name it under `NEEDS`, so that it is built first.
[[nodiscard]] std::filesystem::path program_path(std::string_view name);

} // namespace vumo::test
