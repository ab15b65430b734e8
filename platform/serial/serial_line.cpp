#include "platform/serial/serial_line.hpp"

#include <algorithm>
#include <array>

#include <fcntl.h>
#include <linux/major.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>

namespace vumo::platform {
namespace {

struct Speed {
    unsigned baud_rate;
    speed_t code;
};

constexpr std::array<Speed, 8> speeds = {{{300, B300},
                                          {600, B600},
                                          {1200, B1200},
                                          {2400, B2400},
                                          {4800, B4800},
                                          {9600, B9600},
                                          {19200, B19200},
                                          {38400, B38400}}};

bool is_pseudo_terminal(int port) {
    struct stat status{};
    return ::fstat(port, &status) == 0 && major(status.st_rdev) >= UNIX98_PTY_SLAVE_MAJOR &&
           major(status.st_rdev) < UNIX98_PTY_SLAVE_MAJOR + UNIX98_PTY_MAJOR_COUNT;
}

bool apply_settings(int port, termios settings, speed_t speed, bool with_parity) {
    ::cfmakeraw(&settings);
    // A byte with the wrong parity reads as zero, so that its message fails the checksum.
    settings.c_iflag = INPCK;
    settings.c_cflag = CS8 | CREAD | CLOCAL | HUPCL | (with_parity ? PARENB : 0);
    return ::cfsetspeed(&settings, speed) == 0 && ::tcsetattr(port, TCSANOW, &settings) == 0;
}

/// Also keeps out programs that ignore locks.
bool claim_hardware(int port) {
    const int dtr = TIOCM_DTR;
    const int rts = TIOCM_RTS;
    return ::ioctl(port, TIOCEXCL) == 0 && ::ioctl(port, TIOCMBIS, &dtr) == 0 && ::ioctl(port, TIOCMBIC, &rts) == 0;
}

} // namespace

Result<Descriptor> open_serial_line(const std::string& port_name, unsigned baud_rate) {
    const auto* speed = std::ranges::find(speeds, baud_rate, &Speed::baud_rate);
    if (speed == speeds.end() || port_name.contains('\0')) {
        return failure("open", port_name, std::make_error_code(std::errc::invalid_argument));
    }
    Descriptor port(::open(port_name.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    termios settings{};
    if (!port || ::tcgetattr(port.get(), &settings) != 0) {
        return failure("open", port_name);
    }
    if (::flock(port.get(), LOCK_EX | LOCK_NB) != 0) {
        return failure("lock", port_name);
    }
    // A pseudo-terminal has neither parity nor modem lines.
    const bool is_hardware = !is_pseudo_terminal(port.get());
    if (!apply_settings(port.get(), settings, speed->code, is_hardware) ||
        (is_hardware && !claim_hardware(port.get()))) {
        return failure("set up", port_name);
    }
    return port;
}

std::optional<unsigned> serial_baud_rate(int descriptor) {
    termios settings{};
    if (::tcgetattr(descriptor, &settings) != 0) {
        return std::nullopt;
    }
    const auto* speed = std::ranges::find(speeds, ::cfgetospeed(&settings), &Speed::code);
    return speed == speeds.end() ? std::nullopt : std::optional(speed->baud_rate);
}

std::error_code discard_serial_buffers(int descriptor) {
    return ::tcflush(descriptor, TCIOFLUSH) == 0 ? std::error_code() : std::error_code(errno, std::generic_category());
}

} // namespace vumo::platform
