#include "packaging/setup/payload.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>

#include <archive.h>
#include <archive_entry.h>

#include "packaging/setup/refusal.hpp"
#include "platform/storage/files.hpp"
#include "platform/text.hpp"

namespace fs = std::filesystem;

namespace vumo::setup {
namespace {

using platform::Result;

constexpr fs::perms program_permissions{0755};

std::unexpected<platform::Error> damaged(archive* reader) {
    const char* reason = archive_error_string(reader);
    return refusal(std::string("The setup is damaged: ") + (reason != nullptr ? reason : "unreadable archive"));
}

bool stays_inside(const fs::path& name) {
    return name.is_relative() && std::ranges::find(name, "..") == name.end();
}

Result<std::string> read_content(archive* reader) {
    std::string content;
    std::array<char, 65536> buffer;
    while (const auto count = archive_read_data(reader, buffer.data(), buffer.size())) {
        if (count < 0) {
            return damaged(reader);
        }
        content.append(buffer.data(), static_cast<std::size_t>(count));
    }
    return content;
}

Result<> unpack_file(archive* reader, archive_entry* entry, const fs::path& file) {
    const auto content = read_content(reader);
    if (!content) {
        return std::unexpected(content.error());
    }
    if (auto created = platform::create_folder(file.parent_path()); !created) {
        return created;
    }
    if (auto saved = platform::save_file(file, *content); !saved) {
        return saved;
    }
    std::error_code error;
    if ((archive_entry_perm(entry) & S_IXUSR) != 0) {
        fs::permissions(file, program_permissions, error);
    }
    return error ? platform::failure("make a program of", file.native(), error) : Result<>();
}

} // namespace

Result<Payload> find_payload(std::string_view setup) {
    // Spelt differently here, or the search would stop at this very text in the extractor.
    const auto marker = platform::to_upper("\nvumo setup payload ");
    const auto at = setup.find(marker);
    if (at == std::string_view::npos) {
        return refusal("The setup holds nothing to install");
    }
    const auto rest = setup.substr(at + marker.size());
    const auto header = rest.substr(0, rest.find('\n'));
    const auto fields = platform::split(header, ' ');
    std::size_t size = 0;
    std::from_chars(fields.back().begin(), fields.back().end(), size);
    if (fields.size() != 2 || size == 0 || size >= rest.size() - header.size()) {
        return refusal("The setup is damaged: its end is missing");
    }
    return Payload{.version = std::string(fields.front()), .archive = rest.substr(header.size() + 1, size)};
}

Result<std::vector<fs::path>> unpack(std::string_view archive_bytes, const fs::path& folder) {
    const std::unique_ptr<archive, decltype(&archive_read_free)> reader(archive_read_new(), archive_read_free);
    archive_read_support_filter_zstd(reader.get());
    archive_read_support_format_tar(reader.get());
    if (archive_read_open_memory(reader.get(), archive_bytes.data(), archive_bytes.size()) != ARCHIVE_OK) {
        return damaged(reader.get());
    }

    std::vector<fs::path> files;
    archive_entry* entry = nullptr;
    for (int status = 0; (status = archive_read_next_header(reader.get(), &entry)) != ARCHIVE_EOF;) {
        if (status != ARCHIVE_OK || archive_entry_pathname(entry) == nullptr) {
            return damaged(reader.get());
        }
        const fs::path name = archive_entry_pathname(entry);
        const bool is_file = archive_entry_filetype(entry) == AE_IFREG && archive_entry_hardlink(entry) == nullptr;
        if (!stays_inside(name) || !(is_file || archive_entry_filetype(entry) == AE_IFDIR)) {
            return refusal("The setup holds a link, or a path that leaves its folder: " + name.string());
        }
        const auto unpacked =
            is_file ? unpack_file(reader.get(), entry, folder / name) : platform::create_folder(folder / name);
        if (!unpacked) {
            return std::unexpected(unpacked.error());
        }
        if (is_file) {
            files.push_back(name.lexically_normal());
        }
    }
    return files;
}

} // namespace vumo::setup
