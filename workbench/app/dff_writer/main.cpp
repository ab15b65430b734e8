// vumo-dff-writer SOURCE.json FORM.dff: makes a device form file from its readable source; see source.hpp.

#include <exception>
#include <stdexcept>

#include <fmt/core.h>

#include "platform/storage/files.hpp"
#include "workbench/app/dff_writer/source.hpp"
#include "workbench/app/dff_writer/writer.hpp"

namespace {

using namespace vumo;

void convert(const std::filesystem::path& source_file, const std::filesystem::path& form_file) {
    const auto source = platform::read_file(source_file);
    if (!source) {
        throw std::runtime_error(source.error().message);
    }
    const auto form = studio::write_dff(studio::read_dff_source(*source, source_file.parent_path()));
    if (const auto saved = platform::save_file(form_file, bus::as_chars(form)); !saved) {
        throw std::runtime_error(saved.error().message);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        fmt::print(stderr, "Usage: vumo-dff-writer SOURCE.json FORM.dff\n");
        return 2;
    }
    try {
        convert(argv[1], argv[2]);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}: {}\n", argv[1], error.what());
        return 1;
    }
    return 0;
}
