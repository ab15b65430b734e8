#include "tests/support/paths.hpp"

#include "platform/folders.hpp"

namespace vumo::test {

std::filesystem::path source_folder() {
    return VUMO_SOURCE_DIR;
}

std::filesystem::path program_path(std::string_view name) {
    return platform::program_folder().parent_path() / "bin" / name;
}

} // namespace vumo::test
