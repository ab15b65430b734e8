#include "simulator/links/serial/pty.hpp"

#include <array>
#include <cstdlib>
#include <system_error>

#include <fcntl.h>
#include <termios.h>

#include "bus/serial/line.hpp"
#include "platform/serial/serial_line.hpp"

namespace vumo::sim {
namespace {

void require(bool succeeded) {
    if (!succeeded) {
        throw std::system_error{errno, std::generic_category(), "Cannot open a pseudo-terminal"};
    }
}

} // namespace

Pty::Pty(std::filesystem::path link) : master_(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)), link_(std::move(link)) {
    std::array<char, 64> name{};
    require(master_ && ::grantpt(master_.get()) == 0 && ::unlockpt(master_.get()) == 0 &&
            ::ptsname_r(master_.get(), name.data(), name.size()) == 0);
    path_ = name.data();
    slave_ = platform::Descriptor{::open(path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC)};

    termios settings{};
    require(slave_ && ::tcgetattr(slave_.get(), &settings) == 0);
    ::cfmakeraw(&settings);
    require(::cfsetspeed(&settings, B4800) == 0 && ::tcsetattr(slave_.get(), TCSANOW, &settings) == 0);

    std::filesystem::remove(link_);
    std::filesystem::create_symlink(path_, link_);
}

Pty::~Pty() {
    std::error_code ignored;
    std::filesystem::remove(link_, ignored);
}

unsigned Pty::baud_rate() const {
    return platform::serial_baud_rate(slave_.get()).value_or(bus::default_baud_rate);
}

} // namespace vumo::sim
