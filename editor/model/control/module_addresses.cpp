#include "editor/model/control/module_addresses.hpp"

#include <algorithm>
#include <array>
#include <set>

#include "editor/model/control/central_unit.hpp"
#include "editor/model/support/errors.hpp"
#include "editor/model/support/text/number_text.hpp"
#include "editor/model/support/text/text.hpp"

namespace vumo::editor {
namespace {

constexpr std::array Groups{0, 61, 62, 63};

int ParseDecimal(const QString& text) {
    const auto number = TryDecimalToInt(text);
    if (!number) {
        throw EConvertError(QString("'%1' is not a valid integer value").arg(text));
    }
    return *number;
}

std::set<TModuleAddress> AddressesOfOthers(const TGenericVUMO_Module& module, const TDNode& top) {
    std::set<TModuleAddress> taken;
    for (const TGenericVUMO_Module* other : top.AllOfType<TGenericVUMO_Module>()) {
        if (other != &module) {
            taken.insert(other->GetAddress());
        }
    }
    return taken;
}

TModuleAddress AfterHighestDamperAddress(const std::set<TModuleAddress>& taken) {
    TModuleAddress highest;
    for (const TModuleAddress& address : taken) {
        if (address.Station >= 0 && address.Station <= LastDamperStation) {
            highest = std::max(highest, address);
        }
    }
    if (highest.Station < LastDamperStation) {
        return {highest.Group, highest.Station + 1};
    }
    const auto nextGroup = std::ranges::upper_bound(Groups, highest.Group);
    return {nextGroup == Groups.end() ? Groups.back() : *nextGroup, 1};
}

} // namespace

bool IsModuleGroup(int group) {
    return std::ranges::binary_search(Groups, group);
}

TModuleAddress ParseModuleAddress(QString text) {
    text.replace(u':', u'.').replace(u' ', u'.');
    const int group = text.contains(u'.') ? ParseDecimal(SplitFirst(text, ".")) : 0;
    const int station = ParseDecimal(text);
    if (!IsModuleGroup(group)) {
        throw EConvertError("Invalid Group Address. Allowed values are 0, 61, 62, 63.");
    }
    return {group, station};
}

TModuleAddress NextFreeDamperModuleAddress(const TGenericVUMO_Module& module) {
    const TDNode* unit = module.CentralUnit();
    const auto taken = AddressesOfOthers(module, unit ? *unit : module.GetRootComponent());
    const TModuleAddress next = AfterHighestDamperAddress(taken);
    if (!taken.contains(next)) {
        return next;
    }
    for (const int group : Groups) {
        for (int station = 1; station <= LastDamperStation; ++station) {
            if (!taken.contains({group, station})) {
                return {group, station};
            }
        }
    }
    // The bus is full. The project check reports the duplicate.
    return next;
}

TModuleAddress NextFreeIOModuleAddress(const TGenericVUMO_Module& module) {
    const auto taken = AddressesOfOthers(module, module.GetRootComponent());
    const auto aboveDampers = taken.upper_bound({0, LastDamperStation});
    const TModuleAddress lowest =
        aboveDampers == taken.end() ? CentralUnitAddress : std::min(*aboveDampers, CentralUnitAddress);
    const TModuleAddress next{0, lowest.Station - 1};
    if (!taken.contains(next)) {
        return next;
    }
    // Not every I/O module can be given a group.
    for (int station = LastModuleStation; station > 0; --station) {
        if (!taken.contains({0, station})) {
            return {0, station};
        }
    }
    return next;
}

} // namespace vumo::editor
