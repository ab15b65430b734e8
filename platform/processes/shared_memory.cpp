#include "platform/processes/shared_memory.hpp"

#include <sys/file.h>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/storage/files.hpp"
#include "platform/storage/folders.hpp"

namespace fs = std::filesystem;

// A block is a file on which each user holds a shared lock. The system drops the locks of a process however it
// ends, so whoever can get the exclusive lock is alone with the block.

namespace vumo::platform {
namespace {

/// Held while a block is opened or closed, since changing a lock's kind is not atomic.
Result<Descriptor> lock_gate(const fs::path& block) {
    return lock_file(block.parent_path() / "memory.lock");
}

bool is_sole_user(const Descriptor& block) {
    return ::flock(block.get(), LOCK_EX | LOCK_NB) == 0;
}

bool fill_with_zeros(const Descriptor& block, std::size_t size) {
    return ::ftruncate(block.get(), 0) == 0 && ::ftruncate(block.get(), static_cast<off_t>(size)) == 0;
}

} // namespace

Result<SharedMemory> SharedMemory::open(std::string_view name, std::size_t size) {
    const auto folder = runtime_folder();
    if (!folder) {
        return std::unexpected(folder.error());
    }
    auto file = *folder / (escape_file_name(name) + ".memory");
    const auto gate = lock_gate(file);
    if (!gate) {
        return std::unexpected(gate.error());
    }
    auto block = open_private_file(file);
    if (!block) {
        return std::unexpected(block.error());
    }

    const bool created = is_sole_user(*block);
    if ((created && !fill_with_zeros(*block, size)) || ::flock(block->get(), LOCK_SH) != 0) {
        return failure("prepare", file.native());
    }
    if (::lseek(block->get(), 0, SEEK_END) < static_cast<off_t>(size)) {
        return failure("enlarge", file.native(), make_error_code(std::errc::device_or_resource_busy));
    }
    void* address = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, block->get(), 0);
    if (address == MAP_FAILED) {
        return failure("map", file.native());
    }
    return SharedMemory(std::move(file), *std::move(block), {static_cast<std::byte*>(address), size}, created);
}

SharedMemory::SharedMemory(fs::path file, Descriptor descriptor, std::span<std::byte> bytes, bool created)
    : file_(std::move(file)), descriptor_(std::move(descriptor)), bytes_(bytes), created_(created) {}

SharedMemory::SharedMemory(SharedMemory&& other) noexcept
    : SharedMemory(std::move(other.file_), std::move(other.descriptor_), other.bytes_, other.created_) {}

SharedMemory& SharedMemory::operator=(SharedMemory other) noexcept {
    std::swap(file_, other.file_);
    std::swap(descriptor_, other.descriptor_);
    std::swap(bytes_, other.bytes_);
    std::swap(created_, other.created_);
    return *this;
}

SharedMemory::~SharedMemory() {
    if (!descriptor_) {
        return;
    }
    ::munmap(bytes_.data(), bytes_.size());
    const auto gate = lock_gate(file_);
    if (gate && is_sole_user(descriptor_)) {
        ::unlink(file_.c_str());
    }
    descriptor_ = {};
}

} // namespace vumo::platform
