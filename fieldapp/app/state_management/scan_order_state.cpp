#include "fieldapp/app/state_management/scan_order_state.hpp"

#include <algorithm>

#include "fieldapp/app/os/preferences.hpp"
#include "fieldapp/app/vumo/addresses.hpp"
#include "fieldapp/bus_client/types/text.hpp"

namespace vumo::field {
namespace {

constexpr std::string_view scanOrderKey = "centralVumoAddrSearchOrder";

std::vector<int> storedScanOrder(const Preferences& preferences) {
    std::vector<int> order;
    for (const auto& text : preferences.getTextList(scanOrderKey).value_or(Preferences::TextList{})) {
        order.push_back(parseDigits<int>(text).value_or(0));
    }
    return std::ranges::is_permutation(order, allStationAddresses) ? order : defaultCentralVumoAddrScanOrder();
}

} // namespace

std::vector<int> defaultCentralVumoAddrScanOrder() {
    std::vector<int> order;
    int low = allStationAddresses.front();
    int high = allStationAddresses.back();
    while (low <= high) {
        order.push_back(order.size() % 2 == 0 ? high-- : low++);
    }
    return order;
}

CentralUnitVumoAddrScanOrderState::CentralUnitVumoAddrScanOrderState(Preferences& preferences)
    : preferences_(preferences), scanOrder_(storedScanOrder(preferences)) {}

void CentralUnitVumoAddrScanOrderState::addFoundAddress(int station) {
    std::erase(scanOrder_, station);
    scanOrder_.insert(scanOrder_.begin(), station);
    Preferences::TextList texts;
    for (const int next : scanOrder_) {
        texts.push_back(std::to_string(next));
    }
    preferences_.setTextList(scanOrderKey, texts);
}

} // namespace vumo::field
