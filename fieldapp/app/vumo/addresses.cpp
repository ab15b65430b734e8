#include "fieldapp/app/vumo/addresses.hpp"

#include <algorithm>

#include <fmt/core.h>

namespace vumo::field {

std::string intToAddressStrPart(int part) {
    return fmt::format("{:02}", part);
}

std::string toAddressStr(Address address, bool dense) {
    return intToAddressStrPart(address.group) + (dense ? ":" : " : ") + intToAddressStrPart(address.station);
}

std::string stIdToAddressStr(const ModuleIdentifier& module, bool dense) {
    return toAddressStr(module.address(), dense);
}

int compareAddresses(const ModuleIdentifier& a, const ModuleIdentifier& b) {
    if (a.address() == b.address()) {
        return 0;
    }
    return a.address() < b.address() ? -1 : 1;
}

std::optional<Address> nextSeqAddrAddress(Address address) {
    if (address.station < addressableStationAddresses.back()) {
        return Address{address.group, address.station + 1};
    }
    const auto nextGroup = std::ranges::upper_bound(standardGroupAddresses, address.group);
    if (nextGroup == standardGroupAddresses.end()) {
        return std::nullopt;
    }
    return Address{*nextGroup, addressableStationAddresses.front()};
}

std::optional<Address> previousSeqAddrAddress(Address address) {
    if (address.station > addressableStationAddresses.front()) {
        return Address{address.group, address.station - 1};
    }
    const auto ownGroup = std::ranges::lower_bound(standardGroupAddresses, address.group);
    if (ownGroup == standardGroupAddresses.begin()) {
        return std::nullopt;
    }
    return Address{*std::prev(ownGroup), addressableStationAddresses.back()};
}

} // namespace vumo::field
