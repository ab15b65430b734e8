#pragma once

#include <functional>

namespace vumo::field {

/// The actions that a row of a module table offers at the moment; one that is not offered is empty.
struct ModuleCapabilities {
    using Action = std::function<void()>;

    Action openDff;
    Action closeDff;
    Action modifyAddress;
    Action identify;
    /// Stops this application's identification, or the one that was started at the module.
    Action stopIdentifying;
    Action runFunctionTest;
    Action resetSmokeDetector;
    Action setDamperFunction;
    Action refreshData;

    bool canUseContextMenu() const {
        return openDff || closeDff || modifyAddress || identify || stopIdentifying || runFunctionTest ||
               resetSmokeDetector || setDamperFunction || refreshData;
    }
};

/// For rows without actions, such as those of sequential addressing.
inline const ModuleCapabilities NoModuleCapabilities{};

} // namespace vumo::field
