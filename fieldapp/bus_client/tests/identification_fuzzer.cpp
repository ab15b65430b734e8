// Whatever a module says about itself can be read or refused, and what is read can be shown.

#include "bus/codec/cp1252.hpp"
#include "fieldapp/bus_client/types/identification.hpp"

using namespace vumo;
using namespace vumo::field;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = bus::decode_cp1252({data, size});
    const auto plc = parsePlcString(text).value_or(PlcParts());
    if (const auto parts = parseExtendedEnquiryReply(text)) {
        std::visit([&](const auto& kind) { (void)kind.deviceType.getDisplayName(plc.variant, plc.option); }, *parts);
    }
    return 0;
}
