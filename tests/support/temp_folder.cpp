#include "tests/support/temp_folder.hpp"

#include "tests/support/must.hpp"

namespace vumo::test {

TempFolder::TempFolder() : folder_(must(platform::create_temp_folder("vumo-"))) {}

std::filesystem::path TempFolder::write(const std::filesystem::path& name, std::string_view bytes) const {
    auto file = path() / name;
    must(platform::create_folder(file.parent_path()));
    must(platform::save_file(file, bytes));
    return file;
}

std::string contents_of(const std::filesystem::path& file) {
    return must(platform::read_file(file));
}

} // namespace vumo::test
