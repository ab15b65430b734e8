#include "fieldapp/app/state_management/forms/search_config_state.hpp"

#include <algorithm>
#include <span>

#include "fieldapp/app/state_management/forms/settings_state.hpp"
#include "fieldapp/app/vumo/addresses.hpp"

namespace vumo::field {

SearchConfigState::SearchConfigState(const SettingsState& settings) : allGroupsEnabled_(settings.allGroupsEnabled()) {
    connect(&settings, &Observable::changed, this, [this, &settings] {
        if (allGroupsEnabled_ != settings.allGroupsEnabled()) {
            allGroupsEnabled_ = settings.allGroupsEnabled();
            resetAddress();
        }
    });
}

void SearchConfigState::resetAddress(bool shouldNotify) {
    if (hasDefaultAddress()) {
        return;
    }
    start_ = defaultStart;
    end_ = defaultEnd();
    if (shouldNotify) {
        notify();
    }
}

bool SearchConfigState::isAllowed(const Entry& entry) const {
    const auto groups = allGroupsEnabled_ ? std::span<const int>(allGroupAddresses) : standardGroupAddresses;
    return entry.isComplete() && std::ranges::binary_search(groups, *entry.group) &&
           std::ranges::binary_search(allStationAddresses, *entry.station);
}

std::vector<std::string> SearchConfigState::addressErrorMessages() const {
    const std::pair<bool, const char*> checks[] = {
        {!start_.isComplete(), "* Incomplete start address"},
        {!end_.isComplete(), "* Incomplete end address"},
        {!isAllowed(start_), "* Invalid start address"},
        {!isAllowed(end_), "* Invalid end address"},
        {start_.isComplete() && end_.isComplete() && start_ > end_, "* Start address > end address"},
    };
    std::vector<std::string> messages;
    for (const auto& [applies, message] : checks) {
        if (applies) {
            messages.emplace_back(message);
        }
    }
    return messages;
}

} // namespace vumo::field
