#pragma once

#include <optional>
#include <string_view>

#include "workbench/app/commands/window_config.hpp"

namespace vumo::studio {

/// In device-independent pixels. A form's size comes from a file and may be any number.
struct Size {
    double width = 0;
    double height = 0;

    bool operator==(const Size&) const = default;
};

struct WindowSize {
    Size inner;
    /// Only a window with a minimum can be resized and maximized.
    std::optional<Size> minimum;

    bool operator==(const WindowSize&) const = default;
};

/// The size that a form asks for, with room for what the page draws around it.
std::optional<Size> dff_window_size(std::string_view dff_json);

WindowSize window_size(const WindowMode& shown);

} // namespace vumo::studio
