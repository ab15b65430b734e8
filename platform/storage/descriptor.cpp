#include "platform/storage/descriptor.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vumo::platform {

Descriptor::~Descriptor() {
    if (number_ >= 0) {
        ::close(number_);
    }
}

bool Descriptor::write_all(std::string_view bytes) const {
    while (!bytes.empty()) {
        const auto written = TEMP_FAILURE_RETRY(::write(number_, bytes.data(), bytes.size()));
        if (written < 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

Result<Descriptor> open_private_file(const std::filesystem::path& file) {
    Descriptor descriptor(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR));
    if (!descriptor) {
        return failure("open", file.native());
    }
    return descriptor;
}

Result<Descriptor> lock_file(const std::filesystem::path& file) {
    auto descriptor = open_private_file(file);
    if (descriptor && TEMP_FAILURE_RETRY(::flock(descriptor->get(), LOCK_EX)) != 0) {
        return failure("lock", file.native());
    }
    return descriptor;
}

} // namespace vumo::platform
