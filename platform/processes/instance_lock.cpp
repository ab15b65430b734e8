#include "platform/processes/instance_lock.hpp"

#include <sys/file.h>

#include "platform/storage/files.hpp"
#include "platform/storage/folders.hpp"

namespace vumo::platform {

Result<std::optional<InstanceLock>> InstanceLock::try_acquire(std::string_view name) {
    const auto folder = runtime_folder();
    if (!folder) {
        return std::unexpected(folder.error());
    }
    // The file is never removed: that would let two processes lock two different files of one name.
    const auto file = *folder / (escape_file_name(name) + ".instance");
    auto descriptor = open_private_file(file);
    if (!descriptor) {
        return std::unexpected(descriptor.error());
    }
    if (::flock(descriptor->get(), LOCK_EX | LOCK_NB) == 0) {
        return InstanceLock(*std::move(descriptor));
    }
    if (errno == EWOULDBLOCK) {
        return std::nullopt;
    }
    return failure("lock", file.native());
}

} // namespace vumo::platform
