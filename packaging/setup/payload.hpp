#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.hpp"

/// A setup is laid out as packaging/make_setup writes it, and a signature may follow:
///
///     extractor | "\nVUMO SETUP PAYLOAD <version> <size>\n" | tar archive, compressed with zstd
namespace vumo::setup {

struct Payload {
    std::string version;
    std::string_view archive;
};

/// The payload refers to the bytes of the setup.
[[nodiscard]] platform::Result<Payload> find_payload(std::string_view setup);

/// Unpacks into an empty folder and gives the files' paths within it. An archive that holds anything but files and
/// folders, or a path that leaves the folder, is refused.
[[nodiscard]] platform::Result<std::vector<std::filesystem::path>> unpack(std::string_view archive,
                                                                          const std::filesystem::path& folder);

} // namespace vumo::setup
