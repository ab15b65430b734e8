#pragma once

#include <filesystem>
#include <string>
#include <utility>

#include "platform/storage/descriptor.hpp"

namespace vumo::sim {

/// A raw pseudo-terminal, which the machine's list of serial ports shows for as long as it lives.
class Pty {
public:
    /// `link` is made to point at the device. Throws `std::system_error`.
    explicit Pty(std::filesystem::path link);
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;
    ~Pty();

    /// The device that clients open.
    [[nodiscard]] const std::string& path() const { return path_; }

    /// Our end, for the caller to own.
    [[nodiscard]] int release_master() { return master_.release(); }

    /// The clients' end. While it is open, no other pseudo-terminal gets this one's name.
    [[nodiscard]] platform::Descriptor release_slave() { return std::move(slave_); }

    /// What the client last set.
    [[nodiscard]] unsigned baud_rate() const;

private:
    platform::Descriptor master_;
    /// Held open, so that our end sees no hang-up between one client and the next.
    platform::Descriptor slave_;
    std::string path_;
    std::filesystem::path link_;
};

} // namespace vumo::sim
