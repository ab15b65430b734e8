#include <gmock/gmock.h>

#include "bus/codec/numbers.hpp"
#include "fieldapp/bus_client/server_replies.hpp"
#include "fieldapp/bus_client/telegram.hpp"
#include "fieldapp/bus_client/types/identification.hpp"

namespace vumo::field {
namespace {

using namespace std::literals;
using enum KnownDeviceType;
using enum VumoCommunicationError;
using bus::Bytes;
constexpr auto none = std::nullopt;

TEST(Version, IsTwoOrThreeNumbersAndNothingElse) {
    EXPECT_EQ(Version::tryFromString("3.86")->toString(), "3.86.0");
    EXPECT_EQ(Version::tryFromString("10.02.7"), (Version{10, 2, 7}));
    for (const auto* text : {"", "3", "3.", "3.86.0.1", "V3.86", "3.86 ", "3.-1", "+3.1", "3.99999999999"}) {
        EXPECT_EQ(Version::tryFromString(text), none) << text;
    }
}

TEST(DeviceType, DisplayNames) {
    const std::tuple<const char*, std::optional<int>, std::optional<int>, const char*> cases[] = {
        {"QX2", 1, 15, "VU:MOX - 015"},    {"QX2", 0, 4, "VU:BIX"},
        {"QX2", none, none, "VU:MOX/BIX"}, {"QX3", 2, bus::option_number(DamperFunction::Evacuation), "VU:FAY+ - EVD"},
        {"QX3", 3, 63, "VU:FAY PRO"},      {"QX0", 1, 4, "QX0-1:004"},
        {"QX1", 0, 0, "QX1:000"},          {"VR2", 1, 0, "VU:KORVEN"},
        {"ZZ9", 0, none, "UNKNOWN (ZZ9)"}, {"qx2", 1, none, "UNKNOWN (qx2-1)"},
    };
    for (const auto& [article, variant, option, name] : cases) {
        EXPECT_EQ(VumoDeviceType::fromArticleID(article).getDisplayName(variant, option), name);
    }
}

TEST(Identification, PlainReplies) {
    EXPECT_EQ(parseTypeEnquiry("QX2 VER 3.86"), (TypeEnquiryParts{qx2, {3, 86, 0}, none}));
    EXPECT_EQ(parseTypeEnquiry("QX2 V3.86:8A0 and more"), (TypeEnquiryParts{qx2, {3, 86, 0}, true}));
    EXPECT_EQ(parseTypeEnquiry("N45 v1.2.3:7ff"), (TypeEnquiryParts{n45, {1, 2, 3}, false}));
    EXPECT_EQ(parseTypeEnquiry("ÅZ9 V1.0")->deviceType.articleID(), "ÅZ9");
    EXPECT_EQ(parseTypeEnquiry(" QX2 V3.86"), none);
}

TEST(Identification, ExtendedReplies) {
    const auto reply = [](std::string fields) {
        std::ranges::replace(fields, '|', '\0');
        return parseExtendedEnquiryReply(fields);
    };
    EXPECT_EQ(reply("QX3|2|17|1.4.2|2.0|12345|ignored"),
              RawEnquiryParts(ExtendedTypeEnquiryParts{qx3, {1, 4, 2}, 2, 17, 12345, true, Version{2, 0, 0}}));
    EXPECT_EQ(reply("T03|0||1.4||7"),
              RawEnquiryParts(ExtendedTypeEnquiryParts{t03, {1, 4, 0}, 0, none, 7, true, none}));

    const std::pair<const char*, VumoCommunicationError> faults[] = {
        {"qx3|2|17|1.4|2.0|1", invalidValue}, {"QX3|2x|17|1.4|2.0|1", invalidValue},
        {"QX3|2|-1|bad", invalidValue},       {"QX3|2|17|1|2.0|1", invalidReply},
        {"QX3|2|17|1.4|2|1", invalidReply},   {"QX3|2|17|1.4|2.0|12A45", invalidReply},
        {"QX3|2|17|1.4", invalidReply},       {"no version", invalidReply},
    };
    for (const auto& [fields, error] : faults) {
        EXPECT_TRUE(failedWith(reply(fields), error)) << fields;
    }
}

TEST(Identification, PlcStrings) {
    EXPECT_EQ(parsePlcString("QX2-1_015 V1.23"), (PlcParts{1, 15, Version{1, 23, 0}}));
    EXPECT_EQ(parsePlcString("QX2_021"), (PlcParts{1, 21, none}));
    EXPECT_EQ(parsePlcString("QX2 108"), (PlcParts{0, 108, none}));
    EXPECT_EQ(parsePlcString("QX2004-ver2,05"), (PlcParts{0, 4, Version{2, 5, 0}}));
    EXPECT_EQ(parsePlcString("QX2_004_10.2.7"), (PlcParts{0, 4, Version{10, 2, 7}}));
    EXPECT_EQ(parsePlcString("QX2_04"), none);
}

TEST(Telegram, Layout) {
    EXPECT_EQ(buildStringMessage(typeEnquiryPayload, ModuleIdentifier::at({0, 1}), MessageParity::even),
              (Bytes{0xC0, 0x01, 0x05, 0xBE, 0x3B}));
    EXPECT_EQ(buildStringMessageRecipient(ModuleIdentifier::at({3, 12})), (Bytes{0x43, 0x0C}));
    EXPECT_EQ(buildStringMessageRecipient({.groupAddress = everyGroup, .typeCode = "QX3"}), bus::to_bytes("@\0TQX3"sv));

    EXPECT_EQ(readPayload(MemoryType::Ram, 32, 1), "20");
    EXPECT_EQ(readPayload(MemoryType::Eeprom, 300, 16), "412CLF");
    EXPECT_EQ(writeParameterPayload(MemoryType::Eeprom, 3, 0x2D00), "C32D00");
    EXPECT_EQ(writeBitPayload(MemoryType::Ram, 44, 4, true), "S4AC");
    EXPECT_EQ(seqAddrPayload({0, 5}, false), "Q\x05");
    EXPECT_EQ(seqAddrPayload({0, 5}, true), "Q\x40\x05");
    EXPECT_EQ(seqAddrPayload({61, 5}, false), "Q\x7D\x05");
}

TEST(Telegram, AReplyMustRepeatTheParityAndAddUp) {
    EXPECT_EQ(trimMessageEnd(Bytes{'1', 0xBE, 0x10}, MessageParity::even), "1");
    EXPECT_EQ(trimMessageEnd(Bytes{0xC0, '1', 0xBE, 0x10}, MessageParity::even), "\xC0\x31");
    EXPECT_EQ(trimMessageEnd(Bytes{'1', 0xBE, 0x10}, MessageParity::odd), none);
    EXPECT_EQ(trimMessageEnd(Bytes{'1', 0xBE, 0x11}, MessageParity::even), none);
    EXPECT_EQ(trimMessageEnd(Bytes{0xBE}, MessageParity::even), none);

    EXPECT_EQ(parseHexString("01FFA000", 2), (bus::Words{511, 0xA000}));
    EXPECT_EQ(parseHexString("01FFA00", 2), none);
    EXPECT_EQ(parseHexString("01ff", 1), none);
}

TEST(ServerReplies, AreAValueAProblemOrUnreadable) {
    EXPECT_EQ(parseWordReply(R"({"data": 65535, "type": "other"})"), 65535);
    EXPECT_TRUE(failedWith(parseWordReply(R"({"type": "/errors/silent"})"), silent));
    EXPECT_TRUE(failedWith(parseBytesReply(R"({"type": "/errors/bus-shorted"})"), busShorted));
    EXPECT_TRUE(failedWith(parseFlagReply(R"({"type": "/errors/relay-timeout"})"), vumoServerError));
    EXPECT_EQ(parseCentralUnitReply(R"({"device_type": "VR2", "version": null})"), (PresumedDevice{vr2, none}));
    for (const auto* body : {"", "[]", "{}", R"({"data": 65536})", R"({"data": -1})", R"({"data": "1"})"}) {
        EXPECT_THROW((void)parseWordReply(body), std::exception) << body;
    }
    EXPECT_THROW((void)parseBytesReply(R"({"data": [256]})"), std::exception);
    EXPECT_EQ(parseSerialPortsReply(R"(["a", 1])"), none);
}

} // namespace
} // namespace vumo::field
