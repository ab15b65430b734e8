#include "fieldapp/app/vumo/records/vr2_config.hpp"

namespace vumo::field {
namespace {

std::set<Address> unionOf(const std::map<int, std::set<Address>>& modulesByFireCell) {
    std::set<Address> all;
    for (const auto& [fireCell, modules] : modulesByFireCell) {
        all.insert(modules.begin(), modules.end());
    }
    return all;
}

} // namespace

std::set<Address> Vr2Config::damperModules() const {
    return unionOf(fireCellDamperModules);
}

std::set<Address> Vr2Config::ioModules() const {
    auto modules = unionOf(comListModules);
    modules.insert(userLogicModules.begin(), userLogicModules.end());
    for (const auto damper : damperModules()) {
        modules.erase(damper);
    }
    return modules;
}

bool Vr2Config::isDifferent(const std::optional<Vr2Config>& a, const std::optional<Vr2Config>& b) {
    if (!a || !b) {
        return a.has_value() != b.has_value();
    }
    auto aligned = *a;
    aligned.sendingWatchdog = b->sendingWatchdog;
    return aligned != *b;
}

} // namespace vumo::field
