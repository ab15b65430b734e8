#include "tests/support/temp_folder.hpp"

#include "platform/files.hpp"
#include "tests/support/must.hpp"

namespace vumo::test {

TempFolder::TempFolder() : path_(must(platform::create_temp_folder("vumo-"))) {}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempFolder::write(const std::filesystem::path& name, std::string_view bytes) const {
    auto file = path_ / name;
    must(platform::create_folder(file.parent_path()));
    must(platform::save_file(file, bytes));
    return file;
}

std::string contents_of(const std::filesystem::path& file) {
    return must(platform::read_file(file));
}

} // namespace vumo::test
