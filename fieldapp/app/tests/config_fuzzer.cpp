// Reading any configuration image comes to an end.

#include "fieldapp/app/tests/support/image_reading.hpp"

using namespace vumo::field;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The input is the image, in words with the high byte first.
    Eeprom eeprom{{65, 1}, {66, 0}, {68, static_cast<vumo::bus::Word>(size)}};
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        eeprom[256 + static_cast<int>(i / 2)] = static_cast<vumo::bus::Word>(data[i] << 8 | data[i + 1]);
    }
    if (const auto config = readWholeConfig(eeprom)) {
        (void)config->ioModules();
    }
    return 0;
}
