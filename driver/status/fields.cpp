#include "driver/status/fields.hpp"

#include <algorithm>
#include <ctime>

#include "bus/codec/cp1252.hpp"

namespace vumo::driver {
namespace {

using namespace std::chrono;
using FractionalDays = duration<double, days::period>;

constexpr local_days FirstDay{1899y / December / 30};
constexpr local_days EndOfDates{10000y / January / 1};

} // namespace

std::string ReadTextField(std::span<const char> field) {
    // A copy, since the writer may change the field while it is decoded.
    const bus::Bytes bytes(field.begin(), field.end());
    return bus::decode_cp1252_until_nul(bytes);
}

void WriteTextField(std::span<char> field, std::string_view text) {
    auto bytes = bus::encode_cp1252(text).bytes;
    bytes.resize(std::min(bytes.size(), field.size() - 1));
    bytes.push_back(0);
    std::ranges::copy(bytes, field.begin());
}

void WritePathField(std::span<char> field, std::string_view path) {
    constexpr std::uint8_t ellipsis = 0x85;
    auto bytes = bus::encode_cp1252(path).bytes;
    if (const auto room = field.size() - 1; bytes.size() > room) {
        bytes.erase(bytes.begin(), bytes.end() - static_cast<std::ptrdiff_t>(room - 1));
        bytes.insert(bytes.begin(), ellipsis);
    }
    bytes.push_back(0);
    std::ranges::copy(bytes, field.begin());
}

std::uint32_t GetMsTick() {
    return static_cast<std::uint32_t>(round<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

double CurrentDateTime() {
    const auto now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return FractionalDays(local_seconds(seconds(now + local.tm_gmtoff)) - FirstDay).count();
}

std::optional<local_seconds> ToLocalTime(double dateTime) {
    if (!(dateTime > 0 && dateTime < (EndOfDates - FirstDay).count())) {
        return std::nullopt;
    }
    return FirstDay + round<seconds>(FractionalDays(dateTime));
}

} // namespace vumo::driver
