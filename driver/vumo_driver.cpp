#include "driver/vumo_driver.h"

#include <map>

#include <fmt/core.h>

#include "driver/channel/channel.hpp"
#include "driver/status/fields.hpp"

namespace vumo::driver {
namespace {

/// A failed open gives `-code` for a `VumoError`, and this less the number of the kind for a failure of the bus.
constexpr int FirstBusFailure = -100;

/// Why this thread's last `vumo_open` failed, as the system said it, for `vumo_error_text` to name the port and the
/// reason as a user needs them ("Permission denied", a port that another program holds).
struct TOpenFailure {
    int Result = 0;
    std::string Reason;
};

thread_local TOpenFailure LastOpenFailure;

/// The open channels by handle. A channel that is closed during a call lasts until that call ends.
class TChannels {
public:
    int Open(const TTarget& requested) {
        auto setup = LoadSetup();
        const auto target = CompleteTarget(requested, setup.DefaultDeviceSetup);
        if (!IsUsable(target)) {
            return -VUMO_INVALID_CALL;
        }
        auto connection = TConnection::To(target);
        if (const auto opened = connection->Open(); !opened) {
            const int result = FirstBusFailure - std::to_underlying(opened.error());
            LastOpenFailure = {.Result = result, .Reason = connection->OpenFailure()};
            return result;
        }
        const std::scoped_lock lock(FMutex);
        FOpen[FNextHandle] =
            std::make_shared<TChannel>(FNextHandle, requested, std::move(setup), std::move(connection));
        return FNextHandle++;
    }

    void Close(int handle) {
        const std::scoped_lock lock(FMutex);
        FOpen.erase(handle);
    }

    std::shared_ptr<TChannel> Find(int handle) {
        const std::scoped_lock lock(FMutex);
        const auto channel = FOpen.find(handle);
        return channel != FOpen.end() ? channel->second : nullptr;
    }

private:
    std::mutex FMutex;
    std::map<int, std::shared_ptr<TChannel>> FOpen;
    int FNextHandle = 0;
};

TChannels& Channels() {
    static TChannels channels;
    return channels;
}

std::string TextAt(const char* text) {
    return text != nullptr ? ReadTextField(std::string_view(text)) : "";
}

std::string DescribeResult(int result) {
    for (const auto kind : bus::all_error_kinds) {
        if (result != FirstBusFailure - std::to_underlying(kind)) {
            continue;
        }
        if (result == LastOpenFailure.Result && !LastOpenFailure.Reason.empty()) {
            return fmt::format("{}: {}", bus::to_string(kind), LastOpenFailure.Reason);
        }
        return std::string(bus::to_string(kind));
    }
    return std::string(ErrorCodeText(result < 0 && result > FirstBusFailure ? -result : result));
}

/// The boundary to C: whatever the work throws becomes an internal error.
VumoError Guarded(const auto& work) noexcept {
    try {
        return work();
    } catch (...) {
        return VUMO_INTERNAL_ERROR;
    }
}

template <class Value>
VumoError CodeOf(const TOutcome<Value>& outcome) {
    return outcome ? VUMO_OK : outcome.error();
}

/// A call that has nowhere to report its error is not made at all.
void OnChannel(int handle, int* error, const auto& call) noexcept {
    if (error != nullptr) {
        *error = Guarded([&] {
            const auto channel = Channels().Find(handle);
            return channel ? call(*channel) : VUMO_INVALID_CALL;
        });
    }
}

void Read(int handle, int group, int station, bus::MemType memory, int parameter, int* value, int* error) {
    OnChannel(handle, error, [&](TChannel& channel) {
        if (value == nullptr) {
            return VUMO_INVALID_CALL;
        }
        const auto word = channel.Read(group, station, memory, parameter);
        if (word) {
            *value = *word;
        }
        return CodeOf(word);
    });
}

void Write(int handle, int group, int station, bus::MemType memory, int parameter, int value, int* error) {
    OnChannel(handle, error,
              [&](TChannel& channel) { return CodeOf(channel.Write(group, station, memory, parameter, value)); });
}

} // namespace
} // namespace vumo::driver

using namespace vumo::driver;
using vumo::bus::MemType;

int vumo_open(const char* server_address, int net_port, int timeout_ms, const char* serial_port, int baud_rate) {
    int result = -VUMO_INTERNAL_ERROR;
    Guarded([&] {
        LastOpenFailure = {};
        const auto address = TextAt(server_address);
        result = address.empty() ? Channels().Open(TSerialTarget{TextAt(serial_port), baud_rate})
                                 : Channels().Open(TNetTarget{address, net_port, timeout_ms});
        return VUMO_OK;
    });
    return result;
}

void vumo_close(int handle) {
    Guarded([&] {
        Channels().Close(handle);
        return VUMO_OK;
    });
}

void vumo_error_text(int result, char* text) {
    if (text != nullptr) {
        text[0] = '\0';
        Guarded([&] {
            WriteTextField({text, VUMO_ERROR_TEXT_SIZE}, DescribeResult(result));
            return VUMO_OK;
        });
    }
}

void vumo_enquiry(int handle, int group, int station, char* text, int* error) {
    OnChannel(handle, error, [&](TChannel& channel) {
        if (text == nullptr) {
            return VUMO_INVALID_CALL;
        }
        const auto reply = channel.Enquire(group, station);
        WriteTextField({text, VUMO_ENQUIRY_SIZE}, reply.value_or(""));
        return CodeOf(reply);
    });
}

void vumo_read_ram(int handle, int group, int station, int parameter, int* value, int* error) {
    Read(handle, group, station, MemType::Ram, parameter, value, error);
}

void vumo_read_eeprom(int handle, int group, int station, int parameter, int* value, int* error) {
    Read(handle, group, station, MemType::Eeprom, parameter, value, error);
}

void vumo_write_ram(int handle, int group, int station, int parameter, int value, int* error) {
    Write(handle, group, station, MemType::Ram, parameter, value, error);
}

void vumo_write_eeprom(int handle, int group, int station, int parameter, int value, int* error) {
    Write(handle, group, station, MemType::Eeprom, parameter, value, error);
}
