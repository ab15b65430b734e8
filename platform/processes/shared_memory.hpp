#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string_view>

#include "platform/result.hpp"
#include "platform/storage/descriptor.hpp"

namespace vumo::platform {

/// A named block of memory shared by the processes of one user. It lasts while anyone has it open:
/// the first opener finds it filled with zeros, even when the last user before it crashed.
class SharedMemory {
public:
    /// Fails when the block is in use with a smaller size.
    [[nodiscard]] static Result<SharedMemory> open(std::string_view name, std::size_t size);

    SharedMemory(SharedMemory&& other) noexcept;
    SharedMemory& operator=(SharedMemory other) noexcept;
    ~SharedMemory();

    /// Aligned to a page.
    [[nodiscard]] std::span<std::byte> bytes() const { return bytes_; }

    /// Whether nobody had the block open before.
    [[nodiscard]] bool created() const { return created_; }

private:
    SharedMemory(std::filesystem::path file, Descriptor descriptor, std::span<std::byte> bytes, bool created);

    std::filesystem::path file_;
    Descriptor descriptor_;
    std::span<std::byte> bytes_;
    bool created_;
};

} // namespace vumo::platform
