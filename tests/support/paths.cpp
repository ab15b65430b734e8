#include "tests/support/paths.hpp"

#include "platform/storage/folders.hpp"

namespace vumo::test {

std::filesystem::path source_folder() {
    return VUMO_SOURCE_DIR;
}

std::filesystem::path build_folder() {
    return platform::program_folder().parent_path();
}

std::filesystem::path program_path(std::string_view name) {
    return build_folder() / "bin" / name;
}

} // namespace vumo::test
