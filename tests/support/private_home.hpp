#pragma once

#include <optional>
#include <string>

#include "tests/support/temp_folder.hpp"

namespace vumo::test {

/// Sets an environment variable for as long as it lives; no value unsets it.
class ScopedVariable {
public:
    ScopedVariable(std::string name, const std::optional<std::string>& value);
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    ~ScopedVariable();

private:
    std::string name_;
    std::optional<std::string> before_;
};

/// While it lives, this process and its children are a new user: empty home, settings and runtime folders.
class PrivateHome {
public:
    PrivateHome();

private:
    TempFolder folder_;
    ScopedVariable home_{"HOME", folder_.path()};
    ScopedVariable config_{"XDG_CONFIG_HOME", folder_ / "config"};
    ScopedVariable data_{"XDG_DATA_HOME", folder_ / "data"};
    ScopedVariable cache_{"XDG_CACHE_HOME", folder_ / "cache"};
    ScopedVariable state_{"XDG_STATE_HOME", folder_ / "state"};
    ScopedVariable runtime_{"XDG_RUNTIME_DIR", folder_ / "run"};
};

} // namespace vumo::test
