#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fieldapp/app/state_management/observable.hpp"

namespace vumo::field {

class SettingsState;

/// The address range of the search bar. A part is none while the user's entry is incomplete.
class SearchConfigState : public Observable {
public:
    explicit SearchConfigState(const SettingsState& settings);

    std::optional<int> startGroupAddress() const { return start_.group; }
    std::optional<int> startStationAddress() const { return start_.station; }
    std::optional<int> endGroupAddress() const { return end_.group; }
    std::optional<int> endStationAddress() const { return end_.station; }

    void setStartGroupAddress(std::optional<int> group) { setOnChange(start_.group, group); }
    void setStartStationAddress(std::optional<int> station) { setOnChange(start_.station, station); }
    void setEndGroupAddress(std::optional<int> group) { setOnChange(end_.group, group); }
    void setEndStationAddress(std::optional<int> station) { setOnChange(end_.station, station); }

    /// 00:01 to 63:63; with the legacy groups, which would take very long to search, 00:01 to 00:63.
    bool hasDefaultAddress() const { return start_ == defaultStart && end_ == defaultEnd(); }
    void resetAddress(bool shouldNotify = true);

    std::vector<std::string> addressErrorMessages() const;
    bool isValid() const { return addressErrorMessages().empty(); }

private:
    struct Entry {
        std::optional<int> group;
        std::optional<int> station;

        bool isComplete() const { return group && station; }
        auto operator<=>(const Entry&) const = default;
    };

    static constexpr Entry defaultStart{0, 1};

    Entry defaultEnd() const { return {allGroupsEnabled_ ? 0 : 63, 63}; }
    bool isAllowed(const Entry& entry) const;

    bool allGroupsEnabled_;
    Entry start_ = defaultStart;
    Entry end_ = defaultEnd();
};

} // namespace vumo::field
