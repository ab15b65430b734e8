#include "simulator/devices/device_traits.hpp"

#include <algorithm>
#include <array>

#include "bus/device.hpp"

namespace vumo::sim {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view never;

// clang-format off
constexpr auto all_traits = std::to_array<DeviceTraits>({
    // code, firmware, station, dampers, groups, identifies, modern, watchdog step, runs since
    {"QX0", "1.10",  62, true,  true,  true,  false},
    {"QX1", "2.40",  62, true,  true,  true,  false, 1s,    never},
    {"QX2", "3.86",  62, true,  true,  true,  false, 1s,    "3.86"},
    {"QX3", "1.4.2", 62, true,  true,  true,  true,  1s},
    {"LG2", "1.20",  62, true,  false, true,  false, 1s},
    {"T03", "1.2.0", 59, false, true,  true,  true,  250ms},
    {"LG1", "1.30",  59, false, true,  false, false, 250ms, never},
    {"N12", "1.12",  59, false, false, false, false, 250ms, never},
    {"N27", "1.27",  59, false, false, false, false, 250ms, never},
    {"N45", "1.45",  59, false, false, false, false, 250ms, never},
    {"N48", "1.48",  59, false, false, false, false},
    {"N49", "1.49",  59, false, false, false, false, 250ms},
    {"T01", "1.10",  59, false, false, false, false},
    {"W02", "1.10",  59, false, false, false, false, 0s,    never},
    {"W03", "1.10",  59, false, false, false, false},
    {"W30", "1.10",  59, false, false, false, false},
    {"U01", "1.10",  59, false, false, false, false},
    {"U02", "1.10",  59, false, false, false, false},
    {"J32", "1.10",  59, false, false, false, false},
    {"VR2", "2.20",  60, false, false, false, false},
    {"KV2", "1.20",  63, false, false, false, false},
    {"KV3", "1.33",  63, false, false, false, false},
});
// clang-format on

} // namespace

const DeviceTraits* find_traits(std::string_view code) {
    const auto found = std::ranges::find(all_traits, code, &DeviceTraits::code);
    return found == all_traits.end() ? nullptr : &*found;
}

const DeviceTraits& traits_of(const UnitSetup& setup) {
    const DeviceTraits* traits = find_traits(setup.type);
    if (traits == nullptr) {
        throw ScenarioError{"\"" + setup.type + "\" is not a device type"};
    }
    return *traits;
}

int damper_count(const ModuleSetup& setup) {
    if (!traits_of(setup).dampers) {
        return 0;
    }
    const bool two = (setup.type == "QX2" && setup.variant == 0) || (setup.type == "QX3" && setup.variant == 2);
    return two ? 2 : 1;
}

bool is_at_least(std::string_view firmware, std::string_view wanted) {
    const auto have = bus::parse_version(firmware);
    const auto want = bus::parse_version(wanted);
    return have && want && *have >= *want;
}

} // namespace vumo::sim
