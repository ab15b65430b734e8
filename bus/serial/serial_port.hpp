#pragma once

#include <memory>
#include <string>

#include "bus/io/stream.hpp"
#include "platform/result.hpp"

namespace vumo::bus {

class SerialPort : public Stream {
public:
    /// Drops what has arrived and what has not left yet.
    virtual IoResult<void> discard_buffers() = 0;
};

/// Opens a device for this process alone, with the bus's line settings. A failure names the device and the step.
platform::Result<std::unique_ptr<SerialPort>> open_serial_port(const Executor& executor, const std::string& name,
                                                               unsigned baud_rate);

} // namespace vumo::bus
