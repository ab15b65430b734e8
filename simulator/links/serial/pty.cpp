#include "simulator/links/serial/pty.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <system_error>

#include <fcntl.h>
#include <termios.h>

namespace vumo::sim {
namespace {

struct Speed {
    speed_t code;
    int baud_rate;
};

constexpr auto speeds = std::to_array<Speed>({
    {B300, 300},
    {B600, 600},
    {B1200, 1200},
    {B2400, 2400},
    {B4800, 4800},
    {B9600, 9600},
    {B19200, 19200},
    {B38400, 38400},
});
constexpr Speed default_speed{B4800, 4800};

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
    require(::cfsetspeed(&settings, default_speed.code) == 0 && ::tcsetattr(slave_.get(), TCSANOW, &settings) == 0);

    std::filesystem::remove(link_);
    std::filesystem::create_symlink(path_, link_);
}

Pty::~Pty() {
    std::error_code ignored;
    std::filesystem::remove(link_, ignored);
}

int Pty::baud_rate() const {
    termios settings{};
    ::tcgetattr(slave_.get(), &settings);
    const auto speed = std::ranges::find(speeds, ::cfgetospeed(&settings), &Speed::code);
    return (speed == speeds.end() ? default_speed : *speed).baud_rate;
}

} // namespace vumo::sim
