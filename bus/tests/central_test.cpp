#include "bus/operations/central.hpp"
#include "bus/tests/support/central_script.hpp"

namespace vumo::bus {
namespace {

using namespace std::chrono_literals;
using namespace script;
using enum MemType;

constexpr VumoAddr station_60{0, 60};
constexpr VumoAddr station_63{0, 63};
constexpr VumoAddr moved{3, 5};

Conversation connected_to(std::string identity) {
    return Conversation{}.connect().then(identifies_as(std::move(identity)));
}

Conversation probing(std::string identity) {
    return connected_to(std::move(identity)).grant_handle();
}

template <typename Operation, typename... Arguments>
auto outcome_of(const Conversation& conversation, Operation operation, Arguments... arguments) {
    Peer peer(conversation);
    auto net = peer.net();
    return peer.run(std::invoke(operation, net, arguments...));
}

TEST(CentralAddress, IsAskedOfNewFirmwareAndProbedForWithOld) {
    const auto unknown = fail(ErrorKind::UnknownCentralVumoAddr);
    const std::pair<Conversation, Result<BusUnit>> cases[] = {
        {connected_to("VR2 V2.2").then(names_its_station("17")), VumoAddr{0, 17}},
        {connected_to("KV3 V1.33").then(names_its_station("17")), VumoAddr{0, 17}},
        {connected_to("KV3 V2.0").then(names_its_station("256")), fail(ErrorKind::VumoNetError)},
        {connected_to("nonsense"), fail(ErrorKind::VumoNetError)},
        {probing("VR2 V2.1.9").then(probed(station_60, "VR2 V2.1.9:123")), station_60},
        {probing("KV3 V1.32").then(probed(station_63, "KV3 V1.32")), station_63},
        {probing("KV2 V9.99").then(probed(station_63, "")), unknown},
        {probing("VR2 V2.1").then(probed(station_60, "VR2 V2.1.1")), unknown},
        {probing("ZZZ V1.0").then(probed(station_60, "YYY V1.0")).then(probed(station_63, "ZZZ V1.0")), station_63},
        {probing("ZZZ V1.0").then(probed(station_60, "nonsense")).then(probed(station_63, "")), unknown},
        {probing("ZZZ V1.0").request(NetCommand::TypeEnquiry, {"7", "0", "60"}).silence(),
         fail(ErrorKind::NetworkError)},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(&example - cases);
        EXPECT_EQ(outcome_of(example.first, &NetTransport::find_central_address), example.second);
    }
}

TEST(CentralAddress, AndIdentityLastTwentySeconds) {
    Peer peer(connected_to("VR2 V2.2")
                  .then(names_its_station("60"))
                  .then(identifies_as("VR2 V2.3"))
                  .then(names_its_station("61")));
    auto net = peer.net();
    EXPECT_EQ(peer.run(net.find_central_address()), BusUnit(station_60));
    peer.let_pass(20s - 1ms);
    EXPECT_EQ(peer.run(net.find_central_address()), BusUnit(station_60));
    EXPECT_EQ(peer.run(net.get_central_unit()), (CentralUnit{DeviceType::VR2, Version{2, 2}}));
    peer.let_pass(1ms);
    EXPECT_EQ(peer.run(net.find_central_address()), BusUnit(VumoAddr{0, 61}));
}

// Another central unit may answer at the same host and port on a new connection: one that was swapped, or the unit of
// another building whose network interface keeps the factory address. Nothing names the known address there before
// the unit has said who it is, and the address stands only where the same unit names it, or answers there.
TEST(CentralAddress, IsConfirmedOnANewConnectionBeforeItIsNamed) {
    const auto probed_at_60 = [](const std::string& firmware) {
        return probing(firmware).then(probed(station_60, firmware));
    };
    const struct {
        Conversation found;
        Conversation again;
        Result<Word> read;
    } cases[] = {
        {.found = found_at_60(),
         .again = connected_to("VR2 V2.2").then(names_its_station("60")).grant_handle().then(reads(9, 2)),
         .read = 2},
        {.found = found_at_60(),
         .again = connected_to("KV3 V1.33").then(names_its_station("5")).grant_handle().then(reads(9, 3, "5")),
         .read = 3},
        {.found = found_at_60(),
         .again = connected_to("VR2 V2.2")
                      .then(names_its_station("61"))
                      .then(names_its_station("61"))
                      .grant_handle()
                      .then(reads(9, 4, "61")),
         .read = 4},
        {.found = probed_at_60("VR2 V2.1"),
         .again = probing("VR2 V2.1").then(probed(station_60, "VR2 V2.1")).then(reads(9, 5)),
         .read = 5},
        {.found = probed_at_60("VR2 V2.1"),
         .again = probing("VR2 V2.1").then(probed(station_60, "QX2 V3.86")).then(probed(station_60, "QX2 V3.86")),
         .read = fail(ErrorKind::UnknownCentralVumoAddr)},
        {.found = probed_at_60("VR2 V2.1"),
         .again = probing("VR2 V2.1").then(probed(station_60, "VR2 V2.1.7")).then(probed(station_60, "VR2 V2.1.7")),
         .read = fail(ErrorKind::UnknownCentralVumoAddr)},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(&example - cases);
        Peer peer(Conversation(example.found).then(reads(9, 1)).then(example.again));
        auto net = peer.net();
        EXPECT_EQ(peer.run(read_central_param(net, Eeprom, 9)), 1);
        net.disconnect();
        peer.let_pass(1s);
        EXPECT_EQ(peer.run(read_central_param(net, Eeprom, 9)), example.read);
    }
}

// A request whose write failed is sent again on a new connection only where the unit there is the one it was meant for.
TEST(CentralAddress, RequestIsResentOnANewConnectionOnlyToTheSameUnit) {
    const auto broken = Conversation(found_at_60())
                            .then(reads(9, 1))
                            .failure(Conversation::Action::Write, make_error_code(std::errc::broken_pipe));
    {
        Peer peer(Conversation(broken)
                      .then(connected_to("VR2 V2.2"))
                      .then(names_its_station("60"))
                      .grant_handle()
                      .then(reads(9, 2)));
        auto net = peer.net();
        EXPECT_EQ(peer.run(read_central_param(net, Eeprom, 9)), 1);
        EXPECT_EQ(peer.run(read_central_param(net, Eeprom, 9)), 2);
    }
    {
        Peer peer(Conversation(broken)
                      .then(connected_to("KV3 V1.33"))
                      .then(names_its_station("5"))
                      .grant_handle()
                      .then(reads(9, 3, "5")));
        auto net = peer.net();
        EXPECT_EQ(peer.run(read_central_param(net, Eeprom, 9)), 1);
        EXPECT_EQ(peer.run(read_central_param(net, Eeprom, 9)), fail(ErrorKind::UnknownCentralVumoAddr));
        EXPECT_EQ(peer.run(read_central_param(net, Eeprom, 9)), 3);
    }
}

// A connection may also be made on the way, to ask for a bus handle that a failed connection cleared: the request
// after it is held to the unit as a resent one is. A module's telegram names the module wherever the central unit
// is, and is sent again as it always was.
TEST(CentralAddress, OnlyRequestsThatNameTheCentralUnitsAddressAreHeldToTheUnit) {
    const auto broken_pipe = make_error_code(std::errc::broken_pipe);
    {
        Peer peer(Conversation(found_at_60())
                      .then(reads(9, 1))
                      .failure(Conversation::Action::Write, broken_pipe)
                      .failure(Conversation::Action::Open, make_error_code(std::errc::connection_refused))
                      .failure(Conversation::Action::Write, broken_pipe)
                      .connect()
                      .grant_handle()
                      .then(identifies_as("KV3 V1.33"))
                      .then(names_its_station("5"))
                      .then(reads(9, 3, "5")));
        auto net = peer.net();
        EXPECT_EQ(peer.run(read_central_param(net, Eeprom, 9)), 1);
        EXPECT_EQ(peer.run(read_central_param(net, Eeprom, 9)), fail(ErrorKind::CentralUnreachable));
        EXPECT_EQ(peer.run(read_central_param(net, Eeprom, 9)), fail(ErrorKind::UnknownCentralVumoAddr));
        EXPECT_EQ(peer.run(read_central_param(net, Eeprom, 9)), 3);
    }
    {
        Peer peer(Conversation(found_at_60())
                      .then(reads(9, 1))
                      .failure(Conversation::Action::Write, broken_pipe)
                      .connect()
                      .grant_handle()
                      .request(NetCommand::GeneralMessage, {Conversation::handle, "0", "0", "0", "@", "C00105BC3D"})
                      .respond({"@", "31bc12"}));
        auto net = peer.net();
        EXPECT_EQ(peer.run(read_central_param(net, Eeprom, 9)), 1);
        EXPECT_EQ(peer.run(net.send_message(hex("C0 01 05 BC 3D"), true)), hex("31 BC 12"));
    }
}

// A unit that was found away from the usual addresses, and is silent once at its own on a new connection, is looked
// for there first again rather than only at the usual addresses, where it cannot be found.
TEST(CentralAddress, UnitSilentOnceAtItsAddressOnANewConnectionIsProbedThereFirst) {
    constexpr VumoAddr station_17{0, 17};
    Peer peer(probing("KV2 V1.0")
                  .then(probed(station_63, ""))
                  .then(probed(station_17, "KV2 V1.0"))
                  .then(reads(9, 1, "17"))
                  .then(probing("KV2 V1.0"))
                  .then(probed(station_17, ""))
                  .then(probed(station_17, "KV2 V1.0"))
                  .then(reads(9, 2, "17")));
    auto net = peer.net();
    EXPECT_EQ(peer.run(net.scan_central_unit_vumo_addr(station_17)), true);
    EXPECT_EQ(peer.run(read_central_param(net, Eeprom, 9)), 1);
    net.disconnect();
    EXPECT_EQ(peer.run(read_central_param(net, Eeprom, 9)), 2);
}

TEST(CentralAddress, ScanFindsAMovedUnitWhichIsThenProbedFirst) {
    Peer peer(probing("KV2 V1.0")
                  .then(probed(station_63, ""))
                  .then(probed({0, 1}, ""))
                  .then(probed({0, 2}, "QX2 V3.86"))
                  .then(probed({0, 3}, "nonsense"))
                  .then(probed(moved, "KV2 V1.1"))
                  .then(identifies_as("KV2 V1.0"))
                  .then(probed(moved, ""))
                  .then(probed(station_63, "KV2 V1.0")));
    auto net = peer.net();
    const auto scan = [&](VumoAddr address) { return peer.run(net.scan_central_unit_vumo_addr(address)); };
    EXPECT_EQ(scan({0, 1}), false);
    EXPECT_EQ(scan({0, 2}), false);
    EXPECT_EQ(scan({0, 3}), fail(ErrorKind::InvalidReply));
    EXPECT_EQ(scan(moved), true);
    EXPECT_EQ(peer.run(net.find_central_address()), BusUnit(moved));

    peer.let_pass(1h);
    EXPECT_EQ(scan(moved), true);
    EXPECT_EQ(scan(station_63), false);
    EXPECT_EQ(peer.run(net.find_central_address()), BusUnit(station_63));
}

TEST(CentralOperations, TypeThatDoesNotFitTheIdentityStartsANewSearch) {
    Peer peer(found_at_60()
                  .then(probed(station_60, "VR2 V9.9"))
                  .then(probed(station_60, "QX2 V2.2"))
                  .then(names_its_station("60"))
                  .then(probed(station_60, ""))
                  .then(names_its_station("63"))
                  .then(probed(station_63, "VR2 V2.2")));
    auto net = peer.net();
    EXPECT_EQ(peer.run(type_enquire_central(net)), "VR2 V9.9");
    EXPECT_EQ(peer.run(type_enquire_central(net)), "QX2 V2.2");
    EXPECT_EQ(peer.run(type_enquire_central(net)), fail(ErrorKind::Silent));
    EXPECT_EQ(peer.run(type_enquire_central(net)), "VR2 V2.2");
}

TEST(CentralOperations, WriteIsJudgedByWhatReadsBack) {
    EXPECT_EQ(outcome_of(found_at_60().then(writes(9, 5)).then(reads(9, 4)), write_central_param, Eeprom, 9, 5),
              (WriteAnswer{4, false}));
    EXPECT_EQ(outcome_of(found_at_60().then(writes(9, 5, "T")), write_central_param, Eeprom, 9, 5),
              fail(ErrorKind::Silent));
    EXPECT_EQ(outcome_of(found_at_60().then(writes(1, 61)).then(names_its_station("61")).then(reads(1, 61, "61")),
                         write_central_param, Eeprom, 1, 61),
              (WriteAnswer{61, true}));
    // The unit clears the watchdog word's top bit once it has sent the time, but keeps the other bits as written.
    EXPECT_EQ(outcome_of(found_at_60().then(writes(66, 0x801E)).then(reads(66, 0x001E)), write_central_param, Eeprom,
                         66, 0x801E),
              (WriteAnswer{0x001E, true}));
    EXPECT_EQ(outcome_of(found_at_60().then(writes(66, 0x801E)).then(reads(66, 0x001F)), write_central_param, Eeprom,
                         66, 0x801E),
              (WriteAnswer{0x001F, false}));
}

// The unit drives its relays and LEDs in its word of outputs (RAM 56) itself: they count only where the write changes
// them, so an LED that lights before the read-back fails no write of OUT4, while a refused OUT4 or a changed bit
// that the unit does not drive still shows.
TEST(CentralOperations, WordOfOutputsIsJudgedByTheDrivenBitsThatTheWriteChanges) {
    constexpr Word ok_led = 0x0010;
    constexpr Word alarm_led = 0x0020;
    constexpr Word out4 = 0x0008;
    const struct {
        Word held;
        bool taken;
    } cases[] = {
        {.held = ok_led | out4, .taken = true},
        {.held = alarm_led | out4, .taken = true},
        {.held = alarm_led, .taken = false},
        {.held = alarm_led | out4 | 0x0100, .taken = false},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.held);
        const auto conversation = found_at_60()
                                      .then(reads_ram(56, ok_led))
                                      .then(writes_ram(56, ok_led | out4))
                                      .then(reads_ram(56, example.held));
        EXPECT_EQ(outcome_of(conversation, write_central_param, Ram, 56, ok_led | out4),
                  (WriteAnswer{example.held, example.taken}));
    }
    // Another word costs no read before the write.
    EXPECT_EQ(outcome_of(found_at_60().then(writes_ram(64, 1)).then(reads_ram(64, 1)), write_central_param, Ram, 64, 1),
              (WriteAnswer{1, true}));
}

// A year that the unit refused reads back as the old one, which its clock does not reach in the time of a read-back.
TEST(CentralOperations, AClockWordThatTheUnitRefusedIsNotTaken) {
    EXPECT_EQ(outcome_of(found_at_60().then(writes_ram(48, 2030)).then(reads_ram(48, 2026)), write_central_param, Ram,
                         48, 2030),
              (WriteAnswer{2026, false}));
}

TEST(CentralOperations, BitWriteKeepsTheOtherBitsAndIsJudgedByItsOwn) {
    const auto setting_bit_1 = found_at_60().then(reads(9, 0xF0)).then(writes(9, 0xF2));
    EXPECT_EQ(
        outcome_of(Conversation(setting_bit_1).then(reads(9, 0x02)), write_central_param_bit, Eeprom, 9, 17, true),
        (WriteAnswer{0x02, true}));
    EXPECT_EQ(outcome_of(found_at_60().then(reads(9, 0xF0)).then(writes(9, 0xE0)).then(reads(9, 0xF0)),
                         write_central_param_bit, Eeprom, 9, 4, false),
              (WriteAnswer{0xF0, false}));
}

TEST(CentralOperations, LostReplyAtAnyStepOfABitWriteEndsItThere) {
    const auto whole = found_at_60().then(reads(9, 0xF0)).then(writes(9, 0xF2)).then(reads(9, 0xF2));
    for (const auto& broken : whole.with_each_step_failing(StreamError::TimeIsUp)) {
        if (broken.steps().back().action == Conversation::Action::Read) {
            EXPECT_EQ(outcome_of(broken, write_central_param_bit, Eeprom, 9, 1, true), fail(ErrorKind::NetworkError))
                << broken;
        }
    }
}

TEST(CentralOperations, RangesGoWordByWord) {
    const auto two_reads = found_at_60().then(reads(10, 0x4142)).then(reads(11, 0x4300));
    EXPECT_EQ(outcome_of(two_reads, read_central_param_range, Eeprom, ParamRange{10, 20}, true),
              (Words{0x4142, 0x4300}));
    EXPECT_EQ(outcome_of(Conversation(two_reads).then(reads(12, 7)), read_central_param_range, Eeprom,
                         ParamRange{10, 13}, false),
              (Words{0x4142, 0x4300, 7}));
    EXPECT_EQ(outcome_of({}, read_central_param_range, Eeprom, ParamRange{10, 10}, false), Words{});

    EXPECT_EQ(outcome_of(found_at_60().then(writes(10, 1)).then(reads(10, 0)).then(writes(11, 2)).then(reads(11, 2)),
                         write_central_param_range, Eeprom, ParamRange{10, 20}, Words{1, 2}),
              (RangeWriteAnswer{{0, 2}, false}));
    EXPECT_EQ(outcome_of({}, write_central_param_range, Eeprom, ParamRange{10, 16385}, Words{1}),
              fail(ErrorKind::FailedSending));
}

} // namespace
} // namespace vumo::bus
