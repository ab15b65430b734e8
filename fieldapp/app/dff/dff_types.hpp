#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "fieldapp/bus_client/types/version.hpp"

namespace vumo::field {

/// The parts of a device-form file's name, such as "QX3-2_005_V1_12.dff". They also describe the form that a module
/// needs. A file without a variant, an option or a version fits any.
struct DffParts {
    std::string articleID;
    std::optional<int> variant;
    std::optional<int> option;
    std::optional<Version> version;

    /// The ending ".dff" may be left out.
    static std::optional<DffParts> fromFileName(std::string_view name);

    bool operator==(const DffParts&) const = default;
};

/// Why a device form is not shown.
enum class DffError {
    /// The workbench did not open the window.
    failedToOpen,
    /// The module's type is not known.
    parseFailure,
    tooManyDffsOpen,
    /// No file fits the module.
    notSupported,
    noDffDir,
};

} // namespace vumo::field
