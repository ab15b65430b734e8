#include "bus/serial/interface_type.hpp"
#include "bus/telegram.hpp"
#include "bus/tests/support/conversation.hpp"
#include "tests/support/captured_log.hpp"

namespace vumo::bus {
namespace {

using namespace std::chrono_literals;
using Action = Conversation::Action;

const auto request = hex("C0 41 02 30 35 BC 1B");
const auto reply = hex("31 32 33 34 BC 79");

Conversation sent() {
    return Conversation{}.open().send(request);
}

Result<Bytes> outcome_of(const Conversation& conversation, bool expect_reply = true) {
    Peer peer(conversation);
    auto serial = peer.serial();
    return peer.run(serial.send_message(request, expect_reply));
}

TEST(Serial, ReplyEndsAfterItsChecksumAtAGapOrAtTheLimit) {
    EXPECT_EQ(outcome_of(sent().reply(hex("31 32")).reply(hex("33 34 BC")).reply(hex("79 55"))), reply);
    EXPECT_EQ(outcome_of(sent().reply(hex("31 B8 BF 32"))), hex("31 B8 BF"));
    EXPECT_EQ(outcome_of(sent().reply(hex("31 32")).silence()), hex("31 32"));
    EXPECT_EQ(outcome_of(sent().reply(Bytes(200, 0x31))), Bytes(161, 0x31));
}

TEST(Serial, EchoIsDroppedAndWhatCameWithItIsKept) {
    EXPECT_EQ(outcome_of(sent().reply(request).reply(reply)), reply);
    EXPECT_EQ(outcome_of(sent().reply(hex("C0 41 02 30 35 BC 1B 31 32")).reply(hex("33 34 BC 79"))), reply);
}

TEST(Serial, EchoThatDiffersMeansThatSendingFailed) {
    EXPECT_EQ(outcome_of(sent().reply(hex("C0 41 03 30 35 BC 1B"))), fail(ErrorKind::FailedSending));
    EXPECT_EQ(outcome_of(sent().reply(hex("C0 41")).silence(), false), fail(ErrorKind::FailedSending));
}

TEST(Serial, SilenceIsAnErrorOnlyWhenAReplyIsExpected) {
    for (const auto& silent : {sent().silence(), sent().reply(request).silence()}) {
        EXPECT_EQ(outcome_of(silent), fail(ErrorKind::Silent));
        EXPECT_EQ(outcome_of(silent, false), Bytes{});
    }
    EXPECT_EQ(outcome_of(sent().reply(reply), false), reply);
}

TEST(Serial, BytesLeftOverAreNotTakenForTheNextReply) {
    Peer peer(sent().reply(hex("31 BC 12 32 BC 11")).send(request).reply(reply));
    auto serial = peer.serial();
    EXPECT_EQ(peer.run(serial.send_message(request, true)), hex("31 BC 12"));
    EXPECT_EQ(peer.run(serial.send_message(request, true)), reply);
}

TEST(Serial, WaitForTheReplyStartsWhenTheLineHasDrained) {
    for (const auto& [baud_rate, timeout] : {std::pair{300U, 55ms}, {600, 37ms}, {4800, 21ms}, {38400, 19ms}}) {
        const auto on_the_wire = Duration(7 * 11s) / baud_rate;
        Peer peer(sent().reply(request).taking(1ms).reply(hex("31")).taking(on_the_wire).silence());
        auto serial = peer.serial(baud_rate);
        EXPECT_EQ(peer.run(serial.send_message(request, true)), hex("31"));
        EXPECT_EQ(peer.read_timeouts(),
                  (std::vector<Duration>{on_the_wire + timeout, on_the_wire - 1ms + timeout, timeout}));
    }
}

TEST(Serial, AdapterUnpluggedAtAnyStepIsReopenedByTheNextOperation) {
    const auto whole = sent().reply(request).reply(hex("31 32")).reply(hex("33 34 BC 79"));
    for (const auto error : {make_error_code(std::errc::io_error), make_error_code(std::errc::no_such_device),
                             make_error_code(StreamError::EndOfStream)}) {
        for (auto broken : whole.with_each_step_failing(error)) {
            SCOPED_TRACE(broken);
            Peer peer(broken.then(whole));
            auto serial = peer.serial();
            EXPECT_EQ(peer.run(serial.send_message(request, false)), fail(ErrorKind::CentralUnreachable));
            EXPECT_EQ(peer.open_streams(), 0);
            EXPECT_EQ(peer.run(serial.send_message(request, true)), reply);
        }
    }
}

TEST(Serial, OtherFailuresLeaveThePortOpenUntilDisconnect) {
    Peer peer(Conversation{}
                  .open()
                  .failure(Action::Discard, make_error_code(std::errc::invalid_argument))
                  .discard()
                  .failure(Action::Write, StreamError::TimeIsUp)
                  .then(sent().reply(reply)));
    auto serial = peer.serial();
    EXPECT_EQ(peer.run(serial.send_message(request, true)), fail(ErrorKind::NetworkError));
    EXPECT_EQ(peer.run(serial.send_message(request, false)), fail(ErrorKind::CentralUnreachable));
    serial.disconnect();
    EXPECT_EQ(peer.open_streams(), 0);
    EXPECT_EQ(peer.run(serial.send_message(request, true)), reply);
}

TEST(Serial, EmptyMessageIsNeverSent) {
    Peer peer({});
    auto serial = peer.serial();
    EXPECT_EQ(peer.run(serial.send_message({}, false)), fail(ErrorKind::FailedSending));
}

TEST(Serial, TrafficIsTraced) {
    const test::CapturedLog log;
    EXPECT_TRUE(outcome_of(sent().reply(reply)));
    EXPECT_TRUE(outcome_of(sent().silence(), false));
    EXPECT_EQ(log.text(), "vumo::serial: Sending VUMO serial msg: [C0, 41, 02, 30, 35, BC, 1B]\n"
                          "vumo::serial: Recieved VUMO reply: [31, 32, 33, 34, BC, 79]\n"
                          "vumo::serial: Sending VUMO serial msg: [C0, 41, 02, 30, 35, BC, 1B]\n"
                          "vumo::serial: No VUMO reply\n");
}

TEST(Serial, TraceLeavesOutTheBytesThatMayBeThePin) {
    const std::pair<std::string_view, bool> cases[] = {
        {"4105", true},     {"4100L5", true},    {"4107", true},  {"40F6LF", true},
        {"C1051234", true}, {"c105S3", true},    {"0105", false}, {"4100L4", false},
        {"4108LF", false},  {"C1041234", false}, {"4104", false},
    };
    for (const auto& [payload, is_hidden] : cases) {
        const test::CapturedLog log;
        const auto telegram = frame_telegram_bytes({.unit = VumoAddr{2, 49}}, as_bytes(payload));
        Peer peer(Conversation{}.open().send(telegram).reply(reply));
        auto serial = peer.serial();
        EXPECT_EQ(peer.run(serial.send_message(telegram, true)), reply);
        EXPECT_EQ(log.text().contains("msg: [C0, 42, 31"), !is_hidden) << payload;
        EXPECT_EQ(log.text().contains("reply: <6 bytes>"), is_hidden) << payload;
    }
}

TEST(Serial, InterfaceIsToldFromTheKindOfPort) {
    EXPECT_EQ(interface_type({}), DeviceType::J32);
    EXPECT_EQ(interface_type({.usb = {{0x0403, 0x6001, "Renamed"}}}), DeviceType::U02);
    EXPECT_EQ(interface_type({.usb = {{0x1234, 0x5678, "FT232R USB UART"}}}), DeviceType::U02);
    EXPECT_EQ(interface_type({.usb = {{0x0403, 0x6015, "Another"}}}), DeviceType::Other);
}

} // namespace
} // namespace vumo::bus
