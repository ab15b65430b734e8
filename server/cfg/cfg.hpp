#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "bus/parameter.hpp"

namespace vumo::server {

struct CfgWrite {
    bus::MemType mem_type = bus::MemType::Eeprom;
    bus::ParamNumber param = 0;
    bus::Word data = 0;
    /// Written by the upload order rather than by the script: a page can tell the user only of the script's own.
    bool added = false;

    bool operator==(const CfgWrite&) const = default;
};

struct CfgError {
    std::string message;
};

/// Reads a configuration script into its writes, of which there is at least one.
///
/// "P" (EEPROM) or "R" (RAM) and four hexadecimal digits set the position; every further four digits are a value that
/// is written there and moves it on; "#" starts a comment. The writes come in upload order, unless the script begins
/// with "#@raw".
std::expected<std::vector<CfgWrite>, CfgError> parse_cfg(std::string_view text);

/// Moves the writes that change how a unit is reached or whether it runs to the end, and closes with its restart.
std::vector<CfgWrite> order_cfg_writes(const std::vector<CfgWrite>& writes);

} // namespace vumo::server
