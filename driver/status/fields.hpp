#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

/// How texts and times stand in the shared records.
namespace vumo::driver {

[[nodiscard]] std::string ReadTextField(std::span<const char> field);

/// Cuts the text so that its NUL fits.
void WriteTextField(std::span<char> field, std::string_view text);

/// A path that does not fit keeps its end, with the name of the file or device, behind a "…", so that no reader takes
/// what is left for the whole path.
void WritePathField(std::span<char> field, std::string_view path);

/// Milliseconds of the machine's monotonic clock. They wrap, so only differences mean anything.
[[nodiscard]] std::uint32_t GetMsTick();

/// The local time in days since 30 December 1899.
[[nodiscard]] double CurrentDateTime();

/// Nothing for 0, which means never, and for a number that is no date.
[[nodiscard]] std::optional<std::chrono::local_seconds> ToLocalTime(double dateTime);

} // namespace vumo::driver
