#include "fieldapp/app/dff/dff_utils.hpp"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>

#include <fmt/core.h>

#include "fieldapp/bus_client/types/device_type.hpp"
#include "platform/storage/files.hpp"
#include "platform/storage/folders.hpp"

namespace fs = std::filesystem;

namespace vumo::field {
namespace {

bool fits(const DffParts& file, const DffParts& wanted) {
    // No version is less than any version, so a file without one always fits, and only such fit a module without one.
    return file.articleID == wanted.articleID && file.version <= wanted.version &&
           (!file.variant || file.variant == wanted.variant) && (!file.option || file.option == wanted.option);
}

std::string fileNameOf(const DffParts& parts) {
    const auto variant = parts.variant ? fmt::format("-{}", *parts.variant) : "";
    const auto option = parts.option ? fmt::format("_{:03}", *parts.option) : "";
    return parts.articleID + variant + option + ".dff";
}

} // namespace

fs::path getDffDir() {
    const char* programData = std::getenv("ProgramData");
    const auto base = programData && *programData ? fs::absolute(programData) : platform::data_folder();
    return base / "Dorvane" / "VUMO Field Manager" / "dffs";
}

std::expected<fs::path, DffError> getDffFile(const DffParts& wanted) {
    // An empty folder lets the user add the missing form; a missing folder would be a dead end.
    const auto folder = getDffDir();
    if (!platform::create_folder(folder)) {
        return std::unexpected(DffError::noDffDir);
    }
    using Fitness = std::tuple<bool, bool, std::optional<Version>>;
    std::map<Fitness, fs::path> candidates;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error); entry != fs::directory_iterator(); entry.increment(error)) {
        std::error_code notAFile;
        const auto file = DffParts::fromFileName(entry->path().filename().string());
        if (file && fits(*file, wanted) && entry->path().extension() == ".dff" && entry->is_regular_file(notAFile)) {
            candidates.emplace(Fitness(file->option == wanted.option, file->variant == wanted.variant, file->version),
                               entry->path());
        }
    }
    if (candidates.empty()) {
        return std::unexpected(error ? DffError::noDffDir : DffError::notSupported);
    }
    return candidates.rbegin()->second;
}

platform::Result<> addDffFile(const DffParts& parts, std::string_view bytes) {
    const auto name = fileNameOf(parts);
    if (!isArticleID(parts.articleID) || !DffParts::fromFileName(name)) {
        return platform::failure("name a form", name, make_error_code(std::errc::invalid_argument));
    }
    const auto folder = getDffDir();
    const auto created = platform::create_folder(folder);
    return created ? platform::save_file(folder / name, bytes) : created;
}

} // namespace vumo::field
