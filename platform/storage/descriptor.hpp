#pragma once

#include <filesystem>
#include <string_view>
#include <utility>

#include "platform/result.hpp"

namespace vumo::platform {

/// Owns one file descriptor.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int number) : number_(number) {}
    Descriptor(Descriptor&& other) noexcept : number_(other.release()) {}
    Descriptor& operator=(Descriptor other) noexcept {
        std::swap(number_, other.number_);
        return *this;
    }
    ~Descriptor();

    explicit operator bool() const { return number_ >= 0; }
    [[nodiscard]] int get() const { return number_; }
    [[nodiscard]] int release() { return std::exchange(number_, -1); }

    /// False when not every byte was written; `errno` then says why.
    [[nodiscard]] bool write_all(std::string_view bytes) const;

private:
    int number_ = -1;
};

/// Opens a file that only its owner may use for reading and writing, creating it when it is missing.
[[nodiscard]] Result<Descriptor> open_private_file(const std::filesystem::path& file);

/// Waits until no other thread or process holds the lock file, and holds it for as long as the result lives.
[[nodiscard]] Result<Descriptor> lock_file(const std::filesystem::path& file);

} // namespace vumo::platform
