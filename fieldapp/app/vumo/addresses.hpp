#pragma once

#include <array>
#include <numeric>
#include <optional>
#include <string>

#include "fieldapp/bus_client/types/module_identifier.hpp"

namespace vumo::field {

namespace detail {
template <int first, int last>
constexpr auto numbers() {
    std::array<int, last - first + 1> list{};
    std::iota(list.begin(), list.end(), first);
    return list;
}
} // namespace detail

inline constexpr auto allGroupAddresses = detail::numbers<0, 63>();
inline constexpr auto allStationAddresses = detail::numbers<1, 63>();
/// The stations that modules are given; those above are reserved for central units and factory-new modules.
inline constexpr auto addressableStationAddresses = detail::numbers<1, 59>();
/// The groups of an installation. The groups 1 to 60 are only found in legacy ones.
inline constexpr std::array standardGroupAddresses{0, 61, 62, 63};

/// "05"
std::string intToAddressStrPart(int part);
/// "00 : 05", or "00:05" when dense.
std::string toAddressStr(Address address, bool dense = false);
std::string stIdToAddressStr(const ModuleIdentifier& module, bool dense = false);

/// −1, 0 or 1, by group and then by station.
int compareAddresses(const ModuleIdentifier& a, const ModuleIdentifier& b);

/// The address that sequential addressing gives out next: 00:01 … 00:59, 61:01 … 63:59, and then none.
std::optional<Address> nextSeqAddrAddress(Address address);
/// The same way back; none before 00:01.
std::optional<Address> previousSeqAddrAddress(Address address);

} // namespace vumo::field
