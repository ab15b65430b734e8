#include "driver/vumo_driver.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <optional>

#include <fmt/core.h>

#include "driver/channel/channel.hpp"
#include "driver/status/fields.hpp"
#include "platform/serial/port_names.hpp"

namespace vumo::driver {
namespace {

/// A failed open whose way to the bus failed gives a result of its own, from this one down.
constexpr int FirstOwnFailure = -1000;
constexpr std::int64_t OwnFailureCount = std::int64_t{FirstOwnFailure} - std::numeric_limits<int>::min() + 1;

/// There is no central unit behind a serial port: what could not be reached there is the port.
std::string FailedOpenText(bool serial, bus::ErrorKind kind, const std::string& reason) {
    auto what = serial && kind == bus::ErrorKind::CentralUnreachable ? std::string("Serial port unavailable")
                                                                     : std::string(bus::to_string(kind));
    return reason.empty() ? what : what + ": " + reason;
}

/// What failed when an open failed, and why: each failed open keeps its own text, for a caller on any thread, even
/// after other opens have failed. Only the texts of the last `Kept` are kept. The number of a result says nothing of
/// its failure, so a result that has been forgotten says so, and one that no open gave is told from it.
class TOpenFailures {
public:
    static constexpr std::size_t Kept = 64;

    int Add(const TTarget& target, bus::ErrorKind kind, const std::string& reason) {
        const bool serial = std::holds_alternative<TSerialTarget>(target);
        const std::scoped_lock lock(FMutex);
        // Results run down from the first, and start at the top again before they would leave the range of an int.
        const auto result = static_cast<int>(FirstOwnFailure - FNext % OwnFailureCount);
        ++FNext;
        if (FTexts.size() == Kept) {
            FTexts.pop_front();
        }
        FTexts.emplace_back(result, FailedOpenText(serial, kind, reason));
        return result;
    }

    /// Nothing for a result that no failed open gave.
    std::optional<std::string> TextOf(int result) {
        if (result > FirstOwnFailure) {
            return std::nullopt;
        }
        const std::scoped_lock lock(FMutex);
        if (const auto kept = std::ranges::find(FTexts, result, &TText::first); kept != FTexts.end()) {
            return kept->second;
        }
        if (std::int64_t{FirstOwnFailure} - result >= FNext) {
            return std::nullopt;
        }
        return fmt::format("The driver no longer knows why the open with the result {} failed: it keeps the texts of "
                           "the last {} opens that failed",
                           result, Kept);
    }

private:
    using TText = std::pair<int, std::string>;

    std::mutex FMutex;
    std::deque<TText> FTexts;
    /// How many opens have failed so far.
    std::int64_t FNext = 0;
};

TOpenFailures& OpenFailures() {
    static TOpenFailures failures;
    return failures;
}

/// The open channels by handle. A channel that is closed during a call lasts until that call ends.
class TChannels {
public:
    int Open(const TTarget& requested) {
        auto setup = LoadSetup();
        const auto target = CompleteTarget(requested, setup.DefaultDeviceSetup);
        if (!IsUsable(target)) {
            return -VUMO_INVALID_CALL;
        }
        if (const auto* serial = std::get_if<TSerialTarget>(&target);
            serial && !platform::serial_device(serial->CommPort)) {
            return OpenFailures().Add(target, bus::ErrorKind::CentralUnreachable,
                                      platform::no_serial_port_text(serial->CommPort));
        }
        auto connection = TConnection::To(target);
        if (const auto opened = connection->Open(); !opened) {
            return OpenFailures().Add(target, opened.error(), connection->OpenFailure());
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
    if (auto failure = OpenFailures().TextOf(result)) {
        return *std::move(failure);
    }
    // Of the codes, an open gives only these two as negative results.
    const bool given = result >= 0 || result == -VUMO_INVALID_CALL || result == -VUMO_INTERNAL_ERROR;
    if (const auto text = given ? ErrorCodeText(result < 0 ? -result : result) : "";
        !text.empty() || result == VUMO_OK) {
        return std::string(text);
    }
    // A handle that an open gave, say, or a number made up. A handle from 1 to 7 reads as the code of its number, as
    // the two cannot be told apart.
    if (result > 0) {
        return fmt::format("The result {} is no error of the driver", result);
    }
    // Such as a result kept from another run of the program, where an open may well have failed with it.
    if (result <= FirstOwnFailure) {
        return fmt::format("No open of this program has failed with the result {}", result);
    }
    return fmt::format("No call of the driver gives the result {}", result);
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
