#include <initializer_list>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

#include "platform/serial/port_names.hpp"

namespace vumo::platform {
namespace {

// The forms in which the system whose names these are names a COM port, in any case, and a device by its path.
TEST(SerialDevice, EveryFormOfACOMPortLeadsToItsDeviceAndAPathToItself) {
    for (const auto& [name, device] : std::initializer_list<std::pair<std::string_view, std::string_view>>{
             {"COM1", "/dev/ttyS0"},
             {"com1:", "/dev/ttyS0"},
             {"Com9", "/dev/ttyS8"},
             {R"(\\.\COM10)", "/dev/ttyS9"},
             {R"(\\.\cOm10)", "/dev/ttyS9"},
             {"COM10:", "/dev/ttyS9"},
             {"COM256", "/dev/ttyS255"},
             {"COM2147483647", "/dev/ttyS2147483646"},
             {"/dev/ttyUSB0", "/dev/ttyUSB0"},
             {"/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K8ABC-if00-port0",
              "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K8ABC-if00-port0"},
         }) {
        EXPECT_EQ(serial_device(name), device) << name;
    }
}

// There a number with a leading zero, a sign or a space names no port, nor does a form doubled or a prefix of another
// kind; here a relative name would be a file in the working folder.
TEST(SerialDevice, AnyOtherNameLeadsToNoDevice) {
    for (const std::string_view name : {"",
                                        "COM",
                                        "COM0",
                                        "COM01",
                                        "COM001",
                                        "com01:",
                                        R"(\\.\COM01)",
                                        R"(\\.\COM0)",
                                        "COM+1",
                                        "COM-1",
                                        "COM 1",
                                        " COM1",
                                        "COM1 ",
                                        "COM1x",
                                        "COM1::",
                                        "COM:1",
                                        R"(\\.\COM1:)",
                                        R"(\\?\COM1)",
                                        R"(\\.\\COM1)",
                                        "COM2147483648",
                                        "COM99999999999999999999",
                                        "LPT1",
                                        "./COM1",
                                        "dev/ttyS0",
                                        "ttyS0",
                                        "port"}) {
        EXPECT_EQ(serial_device(name), std::nullopt) << name;
    }
}

} // namespace
} // namespace vumo::platform
