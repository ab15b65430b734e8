// The whole library against a simulated building, over a real pty and real TCP.

#include <algorithm>
#include <optional>

#include <fmt/core.h>

#include "bus/codec/param_text.hpp"
#include "bus/net/commands.hpp"
#include "bus/operations/central.hpp"
#include "bus/operations/module.hpp"
#include "bus/serial/serial_connection.hpp"
#include "bus/tests/support/event_loop.hpp"
#include "bus/tests/support/values.hpp"
#include "simulator/simulator.hpp"
#include "tests/support/eventually.hpp"

namespace vumo::bus {
namespace {

using enum MemType;

constexpr VumoAddr qx2{0, 1};
constexpr VumoAddr old_qx2{0, 2};
constexpr VumoAddr qx3{5, 10};
constexpr VumoAddr nobody{0, 30};
constexpr ParamNumber spare_param = 100;
constexpr ParamRange module_id{272, 288};

sim::Scenario scenario(std::string_view central = "{}") {
    return sim::parse_scenario(fmt::format(R"({{"central": {}, "modules": [
        {{"type": "QX2", "address": "00:01", "firmware": "3.86"}},
        {{"type": "QX2", "address": "00:02", "firmware": "3.85"}},
        {{"type": "QX3", "address": "05:10", "serial_number": 77}}]}})",
                                           central));
}

/// Both ways into one building. Neither waits for a reply with a time-out that a busy machine could miss.
struct Site : EventLoop {
    explicit Site(const sim::Scenario& building_plan = scenario()) : building(building_plan) {}

    SerialConnection serial(unsigned baud_rate = default_baud_rate) {
        return {executor(),
                {.port_name = building.serial_path(), .baud_rate = baud_rate, .reply_timeout = test::patience}};
    }

    /// How many telegrams it takes to read 20 words.
    std::size_t cost_of_reading(VumoAddr unit, MemType mem_type, const ModuleInfo& info) {
        const ParamRange range{spare_param, spare_param + 20};
        const auto module = building.module(format_vumo_addr(unit));
        module.write(mem_type, range.end - 1, 0xBEEF);
        building.clear_traffic();
        EXPECT_EQ(run(read_param_range(net, unit, mem_type, range, false, info)),
                  module.read_words(mem_type, range.start, range.size()));
        return building.telegrams().size();
    }

    ModuleInfo enquire(VumoAddr unit) { return {.extended_enquiry = run(extended_enquire(net, unit)).value()}; }

    bool was_sent(NetCommand command) const {
        return std::ranges::count(building.commands(), command, &sim::CommandRecord::code) != 0;
    }

    sim::Simulator building;
    NetTransport net{executor(),
                     {.address = building.net_host(), .port = building.net_port(), .timeout = test::patience}};
};

/// `word` differs from call to call, so that no write passes on the strength of an earlier one.
void try_every_module_operation(Site& site, Transport& bus, Word word) {
    const auto module = site.building.module("00:01");
    const ModuleInfo info{.type_enquiry = site.run(type_enquire(bus, qx2)).value()};
    EXPECT_TRUE(info.type_enquiry->starts_with("QX2 V3.86:")) << *info.type_enquiry;
    EXPECT_EQ(std::get<FullIdentity>(site.run(extended_enquire(bus, qx3)).value()).serial_number, 77U);

    EXPECT_EQ(site.run(write_param(bus, qx2, Ram, spare_param, word)), (WriteAnswer{word, true}));
    EXPECT_EQ(module.read(Ram, spare_param), word);
    const Word with_top_bit = word | 0x8000;
    EXPECT_EQ(site.run(write_param_bit(bus, qx2, Ram, spare_param, 15, true)), (WriteAnswer{with_top_bit, true}));
    EXPECT_EQ(site.run(read_param(bus, qx2, Ram, spare_param)), with_top_bit);

    const auto text = fmt::format("Spjäll € {}", word);
    const auto words = encode_param_words_string(text, module_id.size()).words;
    EXPECT_EQ(site.run(write_param_range(bus, qx2, Eeprom, module_id, words)), (RangeWriteAnswer{words, true}));
    EXPECT_EQ(module.read_text(Eeprom, module_id.start), text);
    EXPECT_EQ(decode_param_words_string(site.run(read_param_range(bus, qx2, Eeprom, module_id, true, info)).value()),
              text);
}

TEST(OverAPty, EveryOperationWorksAtEveryBaudRateWithAndWithoutEcho) {
    Site site;
    Word word = 0;
    for (const bool echo : {false, true}) {
        site.building.set_echo(echo);
        for (const auto baud_rate : baud_rates) {
            SCOPED_TRACE(fmt::format("{} baud, echo {}", baud_rate, echo));
            auto serial = site.serial(baud_rate);
            try_every_module_operation(site, serial, ++word);
            EXPECT_EQ(site.run(serial.get_central_unit()), CentralUnit{.device_type = DeviceType::J32});
        }
    }
}

TEST(OverAPty, InterfaceIsNamedOnlyWhenSomethingBehindThePortAnswers) {
    const auto empty_bus = sim::parse_scenario(R"({"central": {"plugged": false}, "modules": []})");
    const struct {
        const char* building;
        const sim::Scenario& plan;
        bool echo;
        Result<CentralUnit> expected;
    } cases[] = {
        {"modules, no echo", scenario(), false, CentralUnit{.device_type = DeviceType::J32}},
        {"no modules, an echo", empty_bus, true, CentralUnit{.device_type = DeviceType::J32}},
        {"no modules, no echo", empty_bus, false, fail(ErrorKind::Silent)},
    };
    for (const auto& [building, plan, echo, expected] : cases) {
        SCOPED_TRACE(building);
        Site site(plan);
        site.building.set_echo(echo);
        // The wait after an echo, and for nothing, is the line's own: the slowest line's, for a busy machine.
        auto serial = echo || !expected ? SerialConnection(site.executor(), {.port_name = site.building.serial_path(),
                                                                             .baud_rate = baud_rates.front()})
                                        : site.serial();
        EXPECT_EQ(site.run(serial.get_central_unit()), expected);
    }
}

TEST(OverAPty, EmptyAddressIsSilentAndAGarbledEchoAFailedSend) {
    Site site;
    SerialConnection impatient(site.executor(), {.port_name = site.building.serial_path()});
    EXPECT_EQ(site.run(type_enquire(impatient, nobody)), fail(ErrorKind::Silent));
    impatient.disconnect();
    ASSERT_TRUE(test::eventually([&] { return site.building.telegrams().size() == 1; }));

    site.building.set_echo(true);
    site.building.set_faults({.failed_send = true});
    auto serial = site.serial();
    EXPECT_EQ(site.run(type_enquire(serial, qx2)), fail(ErrorKind::FailedSending));
}

TEST(OverAPty, AdapterThatWasUnpluggedIsReopened) {
    Site site;
    SerialConnection serial(site.executor(),
                            {.port_name = site.building.serial_link(), .reply_timeout = test::patience});
    ASSERT_TRUE(site.run(type_enquire(serial, qx2)));
    EXPECT_EQ(site.run(serial.get_central_unit()), CentralUnit{.device_type = DeviceType::J32});
    site.building.set_adapter_plugged(false);
    EXPECT_EQ(site.run(type_enquire(serial, qx2)), fail(ErrorKind::CentralUnreachable));
    site.building.set_adapter_plugged(true);
    EXPECT_TRUE(site.run(type_enquire(serial, qx2)));

    site.building.set_adapter_plugged(false);
    EXPECT_EQ(site.run(serial.get_central_unit()), fail(ErrorKind::CentralUnreachable));
    site.building.set_adapter_plugged(true);
    EXPECT_TRUE(site.run(type_enquire(serial, qx2)));

    // Unplugged and back between two operations, unnoticed.
    site.building.set_adapter_plugged(false);
    site.building.set_adapter_plugged(true);
    EXPECT_EQ(site.run(serial.get_central_unit()), CentralUnit{.device_type = DeviceType::J32});
    EXPECT_TRUE(site.run(type_enquire(serial, qx2)));
}

TEST(OverTcp, TextThatDoesNotFitIsCutAndWhatTheCodePageLacksIsReplaced) {
    Site site;
    const auto encoded = encode_param_words_string("Ω" + std::string(31, 'x'), module_id.size());
    EXPECT_TRUE(encoded.was_truncated && encoded.char_was_replaced);
    ASSERT_TRUE(site.run(write_param_range(site.net, qx2, Eeprom, module_id, encoded.words)));
    EXPECT_EQ(site.building.module("00:01").read_text(Eeprom, module_id.start), "?" + std::string(30, 'x'));
}

TEST(OverTcp, EveryModuleOperationWorksWhileTheIdsWrap) {
    Site site;
    for (Word word = 1; word <= 15; ++word) {
        try_every_module_operation(site, site.net, word);
    }
    EXPECT_GT(site.building.commands().size(), 256U);
}

TEST(OverTcp, RangesCostAsFewTelegramsAsTheFirmwareAllows) {
    Site site;
    EXPECT_EQ(site.cost_of_reading(qx2, Ram, {}), 20U);
    EXPECT_EQ(site.cost_of_reading(qx2, Ram, site.enquire(qx2)), 2U);
    EXPECT_EQ(site.cost_of_reading(qx2, Eeprom, site.enquire(qx2)), 2U);
    EXPECT_EQ(site.cost_of_reading(old_qx2, Eeprom, site.enquire(old_qx2)), 20U);
    site.building.module("00:01").set_faults({.silent_on_runs = true});
    EXPECT_EQ(site.cost_of_reading(qx2, Ram, site.enquire(qx2)), 21U);
}

TEST(OverTcp, ATwoWordCountReadOneWordAtATimeIsNeverTornWhereItsLowWordWraps) {
    Site site;
    const auto module = site.building.module("00:01");
    const auto info = site.enquire(qx2);
    for (const bool in_runs : {true, false}) {
        SCOPED_TRACE(in_runs ? "in one run" : "one word at a time");
        module.write_words(Ram, spare_param, {0x0001, 0xFFFF});
        module.set_faults({.silent_on_runs = !in_runs, .counting = {{{Ram, spare_param}, 1}}});
        const auto words = site.run(read_param_range(site.net, qx2, Ram, {spare_param, spare_param + 2}, false, info));
        ASSERT_TRUE(words);
        const auto count = std::uint32_t{(*words)[0]} << 16 | (*words)[1];
        EXPECT_GE(count, 0x1FFFFU) << "not 0x10000, the new low word under the old high word";
        EXPECT_LE(count, 0x20010U);
    }
}

TEST(OverTcp, FaultsOfTheBusHaveTheirKinds) {
    Site site;
    const auto read = [&](VumoAddr unit) { return site.run(read_param(site.net, unit, Ram, spare_param)); };
    EXPECT_EQ(read(nobody), fail(ErrorKind::Silent));
    site.building.module("00:01").set_faults({.corrupt_replies = 1});
    EXPECT_EQ(read(qx2), fail(ErrorKind::InvalidReply));
    site.building.module("00:02").set_faults({.double_address = true});
    EXPECT_EQ(read(old_qx2), fail(ErrorKind::DoubleAddressing));
    site.building.module("00:02").set_faults({});
    site.building.set_faults({.short_circuit = sim::ShortCircuit::ToAc});
    EXPECT_EQ(read(qx2), fail(ErrorKind::BusShorted));
    EXPECT_TRUE(site.run(read_bus_status(site.net.link())).value().shorted_to_ac);
    site.building.set_faults({});
    EXPECT_TRUE(read(qx2));
}

TEST(OverTcp, CentralUnitIsFoundByProbingOrByAsking) {
    for (const auto& [firmware, is_asked] : {std::pair{"2.1", false}, {"2.2", true}}) {
        SCOPED_TRACE(firmware);
        Site site(scenario(fmt::format(R"({{"type": "VR2", "firmware": "{}"}})", firmware)));
        EXPECT_EQ(site.run(site.net.get_central_unit()), (CentralUnit{DeviceType::VR2, parse_version(firmware)}));
        EXPECT_EQ(site.run(write_central_param_range(site.net, Eeprom, {4000, 4002}, {0x4100, 2})),
                  (RangeWriteAnswer{{0x4100, 2}, true}));
        EXPECT_EQ(site.run(write_central_param_bit(site.net, Eeprom, 4001, 0, true)), (WriteAnswer{3, true}));
        EXPECT_EQ(site.building.central().read_words(Eeprom, 4000, 2), (Words{0x4100, 3}));
        EXPECT_EQ(site.was_sent(NetCommand::OwnAddress), is_asked);
        EXPECT_EQ(site.was_sent(NetCommand::TypeEnquiry), !is_asked);
        EXPECT_TRUE(site.run(type_enquire_central(site.net)).value().starts_with("VR2"));
    }
}

TEST(OverTcp, CentralUnitThatWasMovedIsFoundByScanning) {
    Site site(scenario(R"({"type": "KV2", "address": "00:40"})"));
    EXPECT_EQ(site.run(read_central_param(site.net, Eeprom, 4000)), fail(ErrorKind::UnknownCentralVumoAddr));
    EXPECT_EQ(site.run(site.net.scan_central_unit_vumo_addr(qx2)), false);
    EXPECT_EQ(site.run(site.net.scan_central_unit_vumo_addr(VumoAddr{0, 40})), true);
    EXPECT_TRUE(site.run(read_central_param(site.net, Eeprom, 4000)));
}

// The network interface keeps its host and port when the central unit behind it is swapped, and many buildings'
// units keep the factory address: the requests meant for the central unit reach the new one, never the module that
// answers at the old one's address in the new building.
TEST(OverTcp, AnotherCentralUnitBehindTheSamePortIsFoundAgain) {
    const auto other_building =
        sim::parse_scenario(R"({"central": {"type": "KV3", "address": "00:05", "firmware": "1.40"},
        "modules": [{"type": "QX2", "address": "00:60"}]})");
    for (const auto* firmware : {"2.2", "2.1"}) {
        SCOPED_TRACE(firmware);
        EventLoop loop;
        std::optional<sim::Simulator> building;
        building.emplace(scenario(fmt::format(R"({{"type": "VR2", "firmware": "{}"}})", firmware)));
        const auto port = building->net_port();
        NetTransport net(loop.executor(), {.address = building->net_host(), .port = port, .timeout = test::patience});
        EXPECT_EQ(loop.run(write_central_param(net, Ram, spare_param, 1)), (WriteAnswer{1, true}));

        building.reset();
        building.emplace(other_building, sim::Options{.net_port = port});
        const auto module_at_60 = building->module("00:60");
        const auto before = module_at_60.read(Ram, spare_param);
        Result<WriteAnswer> written = fail(ErrorKind::NetworkError);
        // The connection to the first building is gone, which the first operation or two find out.
        for (int attempt = 0; attempt < 3 && !written; ++attempt) {
            written = loop.run(write_central_param(net, Ram, spare_param, 7));
        }
        EXPECT_EQ(written, (WriteAnswer{7, true}));
        EXPECT_EQ(building->central().read(Ram, spare_param), 7);
        EXPECT_EQ(module_at_60.read(Ram, spare_param), before);
        EXPECT_TRUE(loop.run(type_enquire_central(net)).value_or("").starts_with("KV3 V1.40"));
        EXPECT_EQ(loop.run(net.get_central_unit()), (CentralUnit{DeviceType::KV3, Version{1, 40}}));
    }
}

// A central unit away from its usual address that is silent there once on a new connection is found there again: a
// reply that failed once does not make it another unit, nor move it to the usual address.
TEST(OverTcp, CentralUnitAwayFromTheUsualAddressIsFoundAgainAfterASilence) {
    const auto plan = scenario(R"({"type": "VR2", "firmware": "2.1", "address": "00:07"})");
    EventLoop loop;
    std::optional<sim::Simulator> building;
    building.emplace(plan);
    const auto port = building->net_port();
    NetTransport net(loop.executor(), {.address = building->net_host(), .port = port, .timeout = test::patience});
    ASSERT_EQ(loop.run(net.scan_central_unit_vumo_addr(VumoAddr{0, 7})), true);
    EXPECT_EQ(loop.run(write_central_param(net, Ram, spare_param, 1)), (WriteAnswer{1, true}));

    building.reset();
    building.emplace(plan, sim::Options{.net_port = port});
    building->central().set_faults({.silent = true});
    // The connection to the first start is gone, which the first operation or two find out.
    const auto write_until = [&](auto done) {
        Result<WriteAnswer> written = fail(ErrorKind::NetworkError);
        for (int attempt = 0; attempt < 3 && !done(written); ++attempt) {
            written = loop.run(write_central_param(net, Ram, spare_param, 7));
        }
        return written;
    };
    const auto silenced = write_until([](const auto& written) {
        return !written && written.error() != ErrorKind::NetworkError &&
               written.error() != ErrorKind::CentralUnreachable;
    });
    EXPECT_FALSE(silenced);
    building->central().set_faults({});
    EXPECT_EQ(write_until([](const auto& written) { return written.has_value(); }), (WriteAnswer{7, true}));
    EXPECT_EQ(building->central().read(Ram, spare_param), 7);
}

TEST(OverTcp, ReplyThatWasGivenUpOnIsSkipped) {
    Site site;
    site.building.module("00:01").write_words(Ram, spare_param, {1, 2});
    Instant now;
    Duration step{};
    NetTransport net(site.executor(), {.address = site.building.net_host(),
                                       .port = site.building.net_port(),
                                       .timeout = test::patience,
                                       .clock = [&] { return now += step; }});
    ASSERT_TRUE(site.run(net.link().open_bus_handle()));
    step = 2 * test::patience;
    EXPECT_EQ(site.run(read_param(net, qx2, Ram, spare_param)), fail(ErrorKind::NetworkError));
    step = {};
    EXPECT_EQ(site.run(read_param(net, qx2, Ram, spare_param + 1)), 2);
}

TEST(OverTcp, CentralUnitThatRestartedIsReconnected) {
    Site site;
    const auto can_read = [&] { return site.run(read_param(site.net, qx2, Ram, spare_param)).has_value(); };
    ASSERT_TRUE(can_read());
    // A connection that was closed before the request went is opened again for it.
    site.building.drop_connections();
    EXPECT_TRUE(can_read());
    EXPECT_TRUE(can_read());

    // A write that went, and whose reply the closed connection lost, is not sent again: it may have been carried out.
    const auto before = site.building.module("00:01").read(Ram, spare_param);
    site.building.clear_traffic();
    site.building.set_faults({.drop_at_command = 1});
    EXPECT_EQ(site.run(write_param(site.net, qx2, Ram, spare_param, before + 1)), fail(ErrorKind::NetworkError));
    site.building.set_faults({});
    EXPECT_TRUE(site.building.telegrams().empty());
    EXPECT_TRUE(can_read());
    EXPECT_EQ(site.building.module("00:01").read(Ram, spare_param), before);

    site.building.clear_traffic();
    site.building.central().set_plugged(false);
    EXPECT_FALSE(can_read());
    EXPECT_FALSE(can_read());
    site.building.central().set_plugged(true);
    // An operation fails until the system has noticed, which on an idle machine it has after the first.
    EXPECT_TRUE(test::eventually(can_read));
    EXPECT_TRUE(site.was_sent(NetCommand::OpenBusHandle));
}

} // namespace
} // namespace vumo::bus
