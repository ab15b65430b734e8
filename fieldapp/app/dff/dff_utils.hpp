#pragma once

#include <expected>
#include <filesystem>
#include <string_view>

#include "fieldapp/app/dff/dff_types.hpp"
#include "platform/result.hpp"

/// The store of device-form files.
namespace vumo::field {

/// "Dorvane/VUMO Field Manager/dffs" below the folder that `ProgramData` names, or else below the user's data folder.
std::filesystem::path getDffDir();

/// The file that fits the module best: its own option before any, then its own variant before any, then the newest
/// version that is not newer than the module's. Fails with `noDffDir` or `notSupported`.
std::expected<std::filesystem::path, DffError> getDffFile(const DffParts& wanted);

/// Stores a form under its article id, variant and option, replacing one of the same name. Parts that would make a
/// name which `getDffFile` cannot read are refused.
platform::Result<> addDffFile(const DffParts& parts, std::string_view bytes);

} // namespace vumo::field
