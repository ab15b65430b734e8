#pragma once

#include <optional>
#include <string>

#include "bus/device.hpp"
#include "bus/parameter.hpp"

namespace vumo::bus {

/// What a module answered to its last enquiries, of any age. An enquiry that failed or was never made leaves nothing.
struct ModuleInfo {
    std::optional<std::string> type_enquiry;
    std::optional<ModuleIdentity> extended_enquiry;
};

/// Whether to read one parameter per telegram, because the module is unknown or its firmware cannot answer runs.
bool needs_single_param_reads(const ModuleInfo& info, MemType mem_type);

} // namespace vumo::bus
