#include "platform/storage/rotating_file.hpp"

#include <algorithm>
#include <cctype>
#include <set>

#include <fcntl.h>
#include <fmt/chrono.h>
#include <unistd.h>

#include "platform/storage/files.hpp"

namespace fs = std::filesystem;

namespace vumo::platform {
namespace {

/// The digit keeps `bus_server.log` from passing for a rotated `bus.log`.
bool is_rotated_file(std::string_view name, const std::string& base_name) {
    return name.starts_with(base_name + '_') && name.ends_with(".log") &&
           std::isdigit(static_cast<unsigned char>(name[base_name.size() + 1])) != 0;
}

fs::path backup_of(fs::path file) {
    return file += ".bak";
}

} // namespace

Result<RotatingFile> RotatingFile::open(LogFile settings, Clock now) {
    RotatingFile file(std::move(settings), std::move(now));
    auto opened = create_folder(file.settings_.folder);
    if (opened) {
        opened = file.open_current();
    }
    if (opened && file.size_ >= file.settings_.max_bytes) {
        opened = file.rotate();
    }
    if (!opened) {
        return std::unexpected(opened.error());
    }
    file.keep_newest_rotated(file.settings_.rotated_files_kept);
    return file;
}

bool RotatingFile::append(std::string_view line) {
    if (!descriptor_ && !open_current()) {
        return false;
    }
    if (size_ > 0 && size_ + line.size() > settings_.max_bytes && !rotate()) {
        return false;
    }
    size_ += line.size();
    return descriptor_.write_all(line);
}

fs::path RotatingFile::current_file() const {
    return settings_.folder / (settings_.base_name + ".log");
}

Result<> RotatingFile::open_current() {
    const auto file = current_file();
    descriptor_ = Descriptor(::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (!descriptor_) {
        return failure("open", file.native());
    }
    size_ = static_cast<std::size_t>(std::max<off_t>(::lseek(descriptor_.get(), 0, SEEK_END), 0));
    return {};
}

Result<> RotatingFile::rotate() {
    descriptor_ = {};
    keep_newest_rotated(settings_.rotated_files_kept - 1);

    const auto rotated =
        settings_.folder / fmt::format("{}_{:%Y-%m-%d_%H-%M-%S}.log", settings_.base_name, fmt::gmtime(now_()));
    std::error_code error;
    fs::rename(rotated, backup_of(rotated), error); // There is one only after two rotations within a second.
    fs::rename(current_file(), rotated, error);
    if (error) {
        return failure("rotate", current_file().native(), error);
    }
    return open_current();
}

void RotatingFile::keep_newest_rotated(std::size_t count) const {
    std::set<fs::path> oldest_first;
    std::error_code error;
    for (fs::directory_iterator entry(settings_.folder, error), end; entry != end; entry.increment(error)) {
        if (is_rotated_file(entry->path().filename().native(), settings_.base_name)) {
            oldest_first.insert(entry->path());
        }
    }
    while (oldest_first.size() > count) {
        const auto oldest = oldest_first.extract(oldest_first.begin());
        fs::remove(oldest.value(), error);
        fs::remove(backup_of(oldest.value()), error);
    }
}

} // namespace vumo::platform
