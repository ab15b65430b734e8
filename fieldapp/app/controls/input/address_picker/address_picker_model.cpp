#include "fieldapp/app/controls/input/address_picker/address_picker_model.hpp"

#include <algorithm>
#include <span>

#include "fieldapp/app/state_management/global_state_provider.hpp"
#include "fieldapp/app/vumo/addresses.hpp"

namespace vumo::field {
namespace {

QList<int> listOf(std::span<const int> numbers) {
    return {numbers.begin(), numbers.end()};
}

QList<int> below(std::span<const int> ascending, int limit) {
    return {ascending.begin(), std::ranges::lower_bound(ascending, limit)};
}

} // namespace

void AddressPickerModel::start() {
    follow(app().settings);
}

QList<int> AddressPickerModel::groups() const {
    return app().settings.allGroupsEnabled() ? listOf(allGroupAddresses) : listOf(standardGroupAddresses);
}

QList<int> AddressPickerModel::stations() {
    return listOf(allStationAddresses);
}

QList<int> AddressPickerModel::groupsBefore(int startGroup) {
    return below(allGroupAddresses, startGroup);
}

QList<int> AddressPickerModel::stationsBefore(int startGroup, int startStation, int endGroup) {
    return startGroup != noNumber && startGroup == endGroup ? below(allStationAddresses, startStation) : QList<int>();
}

QList<int> AddressPickerModel::reservedStations(int group) {
    const bool isStandard = std::ranges::binary_search(standardGroupAddresses, group);
    return isStandard ? listOf(std::span(allStationAddresses).subspan(addressableStationAddresses.size()))
                      : QList<int>();
}

} // namespace vumo::field
