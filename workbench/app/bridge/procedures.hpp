#pragma once

#include <map>
#include <string_view>

#include "workbench/app/bridge/call.hpp"

// All that a page may ask of the shell: what is not in these tables does not exist for it.
namespace vumo::studio {

using Procedures = std::map<std::string_view, void (*)(Bridge&, const Call&)>;

/// `get_startup_config`, `get_dff_json`, `get_cfg_writes` and `open_log_dir`.
Procedures api_procedures();

Procedures window_procedures();

/// Dialogs, and the files that are picked in them.
Procedures dialog_procedures();

/// The log, the opener, the locale and the product settings.
Procedures system_procedures();

} // namespace vumo::studio
