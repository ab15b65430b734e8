#include <array>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include "platform/serial/serial_ports.hpp"
#include "tests/support/must.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;

namespace vumo::platform {
namespace {

using test::must;
using testing::ElementsAre;

TEST(SerialPorts, ListsThePortsThatExistWithTheirUsbIdentity) {
    const test::TempFolder system;
    system.write("tty/tty1/dev", "4:1\n");
    system.write("tty/ttyS0/type", "4\n");
    system.write("tty/ttyS0/device/uevent", "");
    system.write("tty/ttyS1/type", "0\n");
    system.write("tty/ttyS1/device/uevent", "");
    system.write("tty/ttyUSB0/dev", "188:0\n");
    system.write("usb/1-2/idVendor", "0403\n");
    system.write("usb/1-2/idProduct", "6001\n");
    system.write("usb/1-2/product", "FT232R USB UART\n");
    fs::create_directories(system / "usb/1-2/1-2:1.0/ttyUSB0");
    fs::create_symlink(system / "usb/1-2/1-2:1.0/ttyUSB0", system / "tty/ttyUSB0/device");

    EXPECT_THAT(must(list_serial_ports(system / "tty")),
                ElementsAre(SerialPortInfo{.name = "/dev/ttyS0"},
                            SerialPortInfo{"/dev/ttyUSB0", UsbIdentity{0x0403, 0x6001, "FT232R USB UART"}}));
}

TEST(SerialPorts, ListsAVirtualPortOnlyWhileItsLinkIsLive) {
    const test::TempFolder devices;
    const auto links = must(virtual_ports_folder());
    fs::create_symlink(devices.write("live", ""), links / "live");
    fs::create_symlink(devices / "gone", links / "gone");
    fs::create_symlink(devices.write("reused", ""), links / "reused");
    const std::array<timespec, 2> long_ago{};
    ::utimensat(AT_FDCWD, (links / "reused").c_str(), long_ago.data(), AT_SYMLINK_NOFOLLOW);

    EXPECT_THAT(must(list_serial_ports(devices / "no ttys")), ElementsAre(SerialPortInfo{.name = devices / "live"}));
}

} // namespace
} // namespace vumo::platform
