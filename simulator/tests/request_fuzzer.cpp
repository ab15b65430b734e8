// Whatever a client sends, the devices answer or stay silent. Checksums are added here, or nothing would get past them.

#include "bus/codec/bytes.hpp"
#include "platform/text.hpp"
#include "simulator/tests/building.hpp"
#include "simulator/wire/net_message.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vumo;
    using sim::test::Building;

    static const auto scenario = Building::with(R"({"address": "0:1", "type": "QX3", "log": {"active": true}},
                                                   {"address": "0:2", "type": "QX2", "watchdog": 1})");
    Building building{scenario};
    building[1].press(sim::Press::Long);
    sim::CommandAssembler commands;
    for (const std::string_view line : platform::split(bus::as_chars({data, size}), '\n')) {
        bus::Bytes telegram = bus::to_bytes(line);
        telegram.push_back(bus::flag_byte(false));
        telegram.push_back(bus::telegram_checksum(telegram));
        telegram.insert(telegram.begin(), bus::telegram_start);
        building.transmit(telegram);

        bus::Bytes frame{bus::net_frame_start};
        bus::append(frame, bus::as_bytes(line));
        frame.push_back(bus::net_checksum(frame));
        for (const std::uint8_t byte : frame) {
            if (const auto command = commands.take(byte)) {
                building.respond(command->code, command->fields);
            }
        }
        building.skip(std::chrono::seconds{line.size()});
    }
    return 0;
}
