#include <gmock/gmock.h>

#include "bus/net/commands.hpp"
#include "bus/net/reply_reader.hpp"
#include "bus/tests/support/conversation.hpp"
#include "tests/support/captured_log.hpp"

namespace vumo::bus {
namespace {

using namespace std::chrono_literals;
using Action = Conversation::Action;
using testing::HasSubstr;

constexpr auto handle = Conversation::handle;
const auto telegram = hex("C0 01 05 BC 3D");

Conversation with_handle() {
    return Conversation{}.connect().grant_handle();
}

/// The first request that needs a handle has the id 3.
Conversation reading() {
    return with_handle().request(NetCommand::ReadRam, {handle, "1", "2", "5"});
}

Bytes value_for(std::uint8_t id, const char* value) {
    return build_net_reply(id, NetFields{value, "F"});
}

Result<Word> read(Peer& peer, NetTransport& net) {
    return peer.run(read_param_at(net.link(), VumoAddr{1, 2}, MemType::Ram, 5));
}

Result<Word> outcome_of(const Conversation& conversation) {
    Peer peer(conversation);
    auto net = peer.net();
    return read(peer, net);
}

TEST(NetLink, IdsBeginWithTwoAndThreeAndWrap) {
    auto conversation =
        Conversation{}.connect().expect(hex("02 30 31 01 32 01 31 01 33 30 30 01 5D")).reply(hex("02 32 01 37 01 6D"));
    for (int id = 3; id < 260; ++id) {
        conversation.expect(build_net_request(NetCommand::ReadRam, id % 256, NetFields{"7", "1", "2", "5"}))
            .reply(value_for(id % 256, "9"));
    }
    Peer peer(conversation);
    auto net = peer.net();
    for (int id = 3; id < 260; ++id) {
        ASSERT_EQ(read(peer, net), 9) << id;
    }
}

TEST(NetLink, NoiseAndStaleRepliesAreSkippedWithinOneDeadline) {
    const test::CapturedLog log;
    Peer peer(
        reading().reply(to_bytes("noise\x01")).taking(500ms).reply(value_for(2, "1")).taking(1s).respond({"9", "F"}));
    auto net = peer.net();
    EXPECT_EQ(read(peer, net), 9);
    EXPECT_EQ(peer.read_timeouts(), (std::vector<Duration>{2s, 2s, 2s, 1500ms, 500ms}));
    EXPECT_EQ(log.text(), "vumo::net: Got response to VUMO Net msg: 2 when recieving response to 3\n");
}

TEST(NetLink, PeerThatKeepsTalkingDoesNotOutlastTheDeadline) {
    const test::CapturedLog log;
    EXPECT_EQ(outcome_of(reading().reply(to_bytes("no")).taking(1s).reply(to_bytes("ise")).taking(1001ms)),
              fail(ErrorKind::NetworkError));
    EXPECT_EQ(log.text(), "vumo::net: Timeout when recieving VUMO Net response\n");
}

TEST(NetLink, LateReplyIsNotTakenForTheNext) {
    auto both = value_for(3, "1");
    append(both, value_for(4, "2"));
    Peer peer(reading().silence().request(NetCommand::ReadRam, {handle, "1", "2", "5"}).reply(both));
    auto net = peer.net();
    EXPECT_EQ(read(peer, net), fail(ErrorKind::NetworkError));
    EXPECT_EQ(read(peer, net), 2);
}

TEST(NetLink, BreachesOfTheProtocolAreVumoNetErrors) {
    auto wrong_checksum = value_for(3, "9");
    ++wrong_checksum.back();
    const Conversation cases[] = {
        Conversation{}.open().reply(to_bytes("HT")).reply(to_bytes("TP")),
        Conversation{}.connect().request(NetCommand::OpenBusHandle, {"1", "300"}).respond({"256"}),
        reading().reply(hex("02 32 35 36 01")),
        reading().reply(hex("02 01")),
        reading().reply(hex("02 33 02")),
        reading().respond({"9"}).reply(value_for(4, "9")),
        reading().respond({"9", "F", "more"}),
        reading().reply(wrong_checksum),
        reading().respond({"65536", "F"}),
        reading().respond({"", "T"}),
        reading().respond({"9", "f"}),
    };
    for (const auto& conversation : cases) {
        EXPECT_EQ(outcome_of(conversation), fail(ErrorKind::VumoNetError)) << "case " << &conversation - cases;
    }
}

TEST(NetLink, FrameWithoutAnEndIsGivenUp) {
    ReplyReader reader(3, 1);
    auto step = reader.feed(net_frame_start);
    while (step == ReplyReader::Step::NeedMore && reader.frame().size() <= ReplyReader::max_frame_size) {
        step = reader.feed('0');
    }
    EXPECT_EQ(step, ReplyReader::Step::Malformed);
}

TEST(NetLink, SurvivesAFailureAtEachStep) {
    const auto whole = reading().respond({"9", "F"});
    const auto greeted_after = Conversation{}.connect().steps().size();
    const std::pair<std::error_code, ErrorKind> failures[] = {
        {make_error_code(std::errc::connection_reset), ErrorKind::CentralUnreachable},
        {StreamError::EndOfStream, ErrorKind::NetworkError},
        {StreamError::TimeIsUp, ErrorKind::NetworkError}};
    for (const auto& [error, kind] : failures) {
        for (auto broken : whole.with_each_step_failing(error)) {
            SCOPED_TRACE(broken);
            const bool is_repeated = broken.steps().back().action == Action::Write;
            // A connection whose end was read is not written to again; one that broke otherwise fails its next write.
            if (!is_repeated && broken.steps().size() > greeted_after && error != StreamError::EndOfStream) {
                broken.failure(Action::Write, make_error_code(std::errc::broken_pipe));
            }
            Peer peer(broken.then(whole));
            auto net = peer.net();
            if (!is_repeated) {
                EXPECT_EQ(read(peer, net), fail(kind));
            }
            EXPECT_EQ(read(peer, net), 9);
            EXPECT_EQ(peer.open_streams(), 1);
        }
    }
}

TEST(NetLink, FailedWriteIsRepeatedOnlyOnce) {
    const auto broken_pipe = make_error_code(std::errc::broken_pipe);
    const auto broken = with_handle().failure(Action::Write, broken_pipe);
    EXPECT_EQ(outcome_of(Conversation(broken).then(broken)), fail(ErrorKind::CentralUnreachable));
    EXPECT_EQ(outcome_of(Conversation(broken).open().silence()), fail(ErrorKind::NetworkError));
}

TEST(NetLink, DisconnectGivesUpConnectionAndHandle) {
    Peer peer(reading().respond({"1", "F"}).then(reading().respond({"2", "F"})));
    auto net = peer.net();
    EXPECT_EQ(read(peer, net), 1);
    net.disconnect();
    EXPECT_EQ(peer.open_streams(), 0);
    EXPECT_EQ(read(peer, net), 2);
}

TEST(NetCommands, NameAnyUnitAndParameterAndReportSilence) {
    Peer peer(with_handle()
                  .request(NetCommand::WriteEeprom, {handle, "64", "0", "16607", "65535"})
                  .respond({"F"})
                  .request(NetCommand::WriteRam, {handle, "0", "0", "1", "2"})
                  .respond({"T"})
                  .request(NetCommand::ReadEeprom, {handle, "0", "60", "16607"})
                  .respond({"0", "T"})
                  .request(NetCommand::TypeEnquiry, {handle, "0", "60"})
                  .respond({std::string("Spj\xE4ll\0rest", 11), "F"}));
    auto net = peer.net();
    EXPECT_TRUE(peer.run(write_param_at(net.link(), ZeroLong{}, MemType::Eeprom, 0x40DF, 0xFFFF)));
    EXPECT_EQ(peer.run(write_param_at(net.link(), ZeroShort{}, MemType::Ram, 1, 2)), fail(ErrorKind::Silent));
    EXPECT_EQ(peer.run(read_param_at(net.link(), VumoAddr{0, 60}, MemType::Eeprom, 0x40DF)), fail(ErrorKind::Silent));
    EXPECT_EQ(peer.run(enquire_type_at(net.link(), VumoAddr{0, 60})), "Spjäll");
}

TEST(NetCommands, GeneralMessageStatusDecidesByItsLowestBit) {
    const test::CapturedLog log;
    const std::pair<NetFields, Result<Bytes>> cases[] = {
        {{"@", "31bc12"}, hex("31 BC 12")},
        {{"P", ""}, Bytes{}},
        {{"C", ""}, fail(ErrorKind::Silent)},
        {{"F", ""}, fail(ErrorKind::BusShorted)},
        {{"L", ""}, fail(ErrorKind::DoubleAddressing)},
        {{"H", "31"}, fail(ErrorKind::FailedSending)},
        {{"", "31"}, fail(ErrorKind::VumoNetError)},
        {{"A", "3G"}, fail(ErrorKind::VumoNetError)},
    };
    for (const auto& [fields, expected] : cases) {
        Peer peer(with_handle()
                      .request(NetCommand::GeneralMessage, {handle, "0", "0", "0", "@", "C00105BC3D"})
                      .respond(fields));
        auto net = peer.net();
        EXPECT_EQ(peer.run(net.send_message(telegram, true)), expected) << fields.front();
    }
    EXPECT_THAT(log.text(), HasSubstr("Unable to parse VUMO Net gen msg response: [02, 33, 01, 01, 33, 31, 01, 9C]"));
}

TEST(NetCommands, ThePinReachesNoLogEvenInABrokenReply) {
    const auto write_pin = to_bytes("\xC0<C1051234\xBC");
    for (const auto* answer : {"31323334BC79", "31323334BC7G"}) {
        const test::CapturedLog log;
        Peer peer(with_handle()
                      .request(NetCommand::GeneralMessage, {handle, "0", "0", "0", "@", "C03C4331303531323334BC"})
                      .respond({"@", answer}));
        auto net = peer.net();
        std::ignore = peer.run(net.send_message(write_pin, true));
        EXPECT_THAT(log.text(), testing::MatchesRegex("(vumo::net: [A-Za-z ]+: <[0-9]+ bytes>\n){2}"));
    }
}

TEST(NetCommands, MessageWithoutReplyMayMeetSilenceButNotBeEmpty) {
    Peer peer(with_handle()
                  .request(NetCommand::GeneralMessage, {handle, "0", "0", "0", "A", "C00105BC3D"})
                  .respond({"A", ""}));
    auto net = peer.net();
    EXPECT_EQ(peer.run(net.send_message({}, false)), fail(ErrorKind::FailedSending));
    EXPECT_EQ(peer.run(net.send_message(telegram, false)), Bytes{});
}

TEST(NetCommands, BusStatusIsFourDigitsAndNeedsNoHandle) {
    const std::pair<const char*, Result<BusStatus>> cases[] = {
        {"1000", BusStatus{.double_addressing = true}}, {"0100", BusStatus{.shorted_to_ground = true}},
        {"0010", BusStatus{.shorted_to_ac = true}},     {"0001", BusStatus{.shorted_to_dc = true}},
        {"01000", fail(ErrorKind::VumoNetError)},       {"0120", fail(ErrorKind::VumoNetError)},
    };
    for (const auto& [digits, expected] : cases) {
        Peer peer(Conversation{}.connect().request(NetCommand::BusStatus).respond({digits}));
        auto net = peer.net();
        EXPECT_EQ(peer.run(read_bus_status(net.link())), expected) << digits;
    }
}

} // namespace
} // namespace vumo::bus
