#pragma once

#include "bus/device.hpp"
#include "platform/serial/serial_ports.hpp"

namespace vumo::bus {

/// The bus interface that is taken to sit behind a port: it cannot be asked.
inline DeviceType interface_type(const platform::SerialPortInfo& port) {
    constexpr std::string_view u02_product = "FT232R USB UART";
    constexpr std::uint16_t u02_vendor_id = 0x0403;
    constexpr std::uint16_t u02_product_id = 0x6001;

    if (!port.usb) {
        return DeviceType::J32;
    }
    const bool is_u02 = port.usb->product == u02_product ||
                        (port.usb->vendor_id == u02_vendor_id && port.usb->product_id == u02_product_id);
    return is_u02 ? DeviceType::U02 : DeviceType::Other;
}

} // namespace vumo::bus
