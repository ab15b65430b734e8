#include "bus/serial/serial_port.hpp"

#include <boost/asio/posix/stream_descriptor.hpp>

#include "bus/io/timed_device.hpp"
#include "platform/serial/serial_line.hpp"

namespace vumo::bus {
namespace {

using TimedDescriptor = TimedDevice<boost::asio::posix::stream_descriptor>;

class DevicePort final : public SerialPort {
public:
    explicit DevicePort(TimedDescriptor port) : port_(std::move(port)) {}

    /// Closing a port waits until its output has left, so none is left to wait for.
    ~DevicePort() override { platform::discard_serial_buffers(port_.device().native_handle()); }

    Async<IoResult<void>> write(ByteView bytes, Duration timeout) override { return port_.write(bytes, timeout); }

    Async<IoResult<std::size_t>> read_some(std::span<std::uint8_t> buffer, Duration timeout) override {
        return port_.read_some(buffer, timeout);
    }

    IoResult<void> discard_buffers() override {
        const auto error = platform::discard_serial_buffers(port_.device().native_handle());
        return error ? std::unexpected(error) : IoResult<void>{};
    }

private:
    TimedDescriptor port_;
};

} // namespace

platform::Result<std::unique_ptr<SerialPort>> open_serial_port(const Executor& executor, const std::string& name,
                                                               unsigned baud_rate) {
    auto line = platform::open_serial_line(name, baud_rate);
    if (!line) {
        return std::unexpected(line.error());
    }
    TimedDescriptor port(executor);
    boost::system::error_code error;
    port.device().assign(line->get(), error);
    if (!error) {
        std::ignore = line->release();
        port.device().non_blocking(true, error);
    }
    if (error) {
        return platform::failure("use", name, error);
    }
    return std::make_unique<DevicePort>(std::move(port));
}

} // namespace vumo::bus
