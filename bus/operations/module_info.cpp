#include "bus/operations/module_info.hpp"

namespace vumo::bus {

bool needs_single_param_reads(const ModuleInfo& info, MemType mem_type) {
    auto identity = info.extended_enquiry;
    if (!identity && info.type_enquiry) {
        identity = parse_plc_version(*info.type_enquiry);
    }
    return !identity || is_version_below_3_86(device_type_of(*identity), firmware_version_of(*identity),
                                              mem_type == MemType::Eeprom);
}

} // namespace vumo::bus
