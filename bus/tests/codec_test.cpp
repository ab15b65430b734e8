#include <numeric>

#include "bus/codec/cp1252.hpp"
#include "bus/codec/param_text.hpp"
#include "bus/net/frame.hpp"
#include "bus/telegram.hpp"
#include "bus/tests/support/values.hpp"

namespace vumo::bus {
namespace {

using namespace std::string_view_literals;

TEST(Address, TextGivesUnitAndAddressBytes) {
    const struct {
        std::string_view text;
        std::string_view printed;
        const char* bytes;
    } cases[] = {
        {"0:1", "00:01", "01"},    {"000:001", "00:01", "01"}, {"1:1", "01:01", "41 01"},   {"63:63", "63:63", "7F 3F"},
        {"5:0", "05:00", "45 00"}, {"0:0", "64:00", "40 00"},  {"64:00", "64:00", "40 00"},
    };
    for (const auto& [text, printed, bytes] : cases) {
        const auto unit = parse_vumo_addr(text).value();
        EXPECT_EQ(format_vumo_addr(unit), printed);
        EXPECT_EQ(encode_vumo_selector({.unit = unit}), hex(bytes)) << text;
    }
    EXPECT_EQ(format_vumo_addr(ZeroShort{}), "00:00");
    EXPECT_EQ(encode_vumo_selector({.unit = ZeroShort{}}), hex("00"));
}

TEST(Address, OtherTextsAreRefused) {
    for (const auto* text : {"64:1", "1:64", "63:200"}) {
        EXPECT_EQ(parse_vumo_addr(text), std::unexpected(VumoAddrParseError::SegmentOutOfRange)) << text;
    }
    for (const auto* text : {"256:1", "1:300", "1:2:3", "a:1", ":1", "1:", " 1:1", "+1:1", "1:+1", "1:1\n", ""}) {
        EXPECT_EQ(parse_vumo_addr(text), std::unexpected(VumoAddrParseError::Unparsable)) << text;
    }
}

TEST(Address, SelectorAddsTypeFilterAndConditions) {
    const BusSelector selector{.unit = VumoAddr{0, 5},
                               .type_filter = {{'A', 'B', 'C'}},
                               .conditions = {{Comparison::Less, 17}, {Comparison::NotEqual, UINT64_MAX}}};
    EXPECT_EQ(encode_vumo_selector(selector), to_bytes("\x05TABCP17<P18446744073709551615^"));
}

TEST(Cp1252, EveryByteRoundTrips) {
    Bytes bytes(255);
    std::iota(bytes.begin(), bytes.end(), 1);
    const auto encoded = encode_cp1252(decode_cp1252(bytes));
    EXPECT_EQ(encoded.bytes, bytes);
    EXPECT_FALSE(encoded.char_was_replaced);
    EXPECT_EQ(decode_cp1252(hex("80 81 8A 9D 9F A0 FF")), "€\u0081Š\u009DŸ\u00A0ÿ");
}

TEST(Cp1252, WhatTheCodePageLacksBecomesAQuestionMark) {
    // Characters of two, one and four bytes, an overlong "/", a stray byte, and sequences that were cut short.
    for (const auto& [text, replaced] : {std::pair{"aΩb", "a?b"},
                                         {"\u0080", "?"},
                                         {"🔥", "?"},
                                         {"\xC0\xAF", "??"},
                                         {"\xFF", "?"},
                                         {"\xE2\x82", "??"},
                                         {"\xC3z", "?z"}}) {
        const auto encoded = encode_cp1252(text);
        EXPECT_EQ(as_chars(encoded.bytes), replaced);
        EXPECT_TRUE(encoded.char_was_replaced) << text;
    }
}

TEST(ParamText, FillsItsRangeAndAlwaysEnds) {
    const struct {
        std::string_view text;
        Words words;
        std::string_view read_back;
        bool char_was_replaced = false;
        bool was_truncated = false;
    } cases[] = {
        {.text = "", .words = {0}, .read_back = ""},
        {.text = "AB", .words = {0x4142, 0}, .read_back = "AB"},
        {.text = "ABC", .words = {0x4142, 0x4300}, .read_back = "ABC"},
        {.text = "ABCD", .words = {0x4142, 0x4300}, .read_back = "ABC", .was_truncated = true},
        {.text = "Spjäll €", .words = {0x5370, 0x6AE4, 0x6C6C, 0x2080, 0}, .read_back = "Spjäll €"},
        {.text = "Ω", .words = {0x3F00}, .read_back = "?", .char_was_replaced = true},
        {.text = "A\0B"sv, .words = {0x4100, 0x4200}, .read_back = "A", .char_was_replaced = true},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.text);
        const auto encoded = encode_param_words_string(expected.text, expected.words.size());
        EXPECT_EQ(encoded.words, expected.words);
        EXPECT_EQ(encoded.char_was_replaced, expected.char_was_replaced);
        EXPECT_EQ(encoded.was_truncated, expected.was_truncated);
        EXPECT_EQ(decode_param_words_string(encoded.words), expected.read_back);
    }
    EXPECT_THROW(encode_param_words_string("A", 0), std::invalid_argument);
}

TEST(Numbers, Hexadecimal) {
    EXPECT_EQ(hex_text(Bytes{0x0A, 0xF0}), "0AF0");
    EXPECT_EQ(bytes_from_hex("aBC"), (Bytes{0xAB, 0x0C}));
    EXPECT_EQ(bytes_from_hex("+F"), Bytes{0x0F});
    EXPECT_EQ(bytes_from_hex(""), Bytes{});
    for (const auto* text : {"0g", "-1", "00+", "++", " 1", "0x"}) {
        EXPECT_EQ(bytes_from_hex(text), std::nullopt) << text;
    }
    EXPECT_EQ(u16_from_hex4("1A2b"), 0x1A2B);
    EXPECT_EQ(u16_from_hex4("1A2"), std::nullopt);
    EXPECT_THROW(hex_nibble_char(16), std::out_of_range);
}

TEST(Numbers, Decimal) {
    EXPECT_EQ(u8_from_decimal("+007"), 7);
    EXPECT_EQ(u16_from_decimal("65535"), 65535);
    EXPECT_EQ(u8_from_decimal("256"), std::unexpected(NumberError::TooLarge));
    EXPECT_EQ(u8_from_decimal(""), std::unexpected(NumberError::Empty));
    for (const auto* text : {"+", "-0", "1 ", "++1", "A"}) {
        EXPECT_EQ(u8_from_decimal(text), std::unexpected(NumberError::InvalidDigit)) << text;
    }
}

TEST(ParamHeader, GrowsAtParameter64AndReadsBack) {
    const std::pair<ParamHeader, std::string_view> cases[] = {
        {{false, MemType::Ram, 63}, "3F"},   {{false, MemType::Ram, 64}, "0040"},
        {{false, MemType::Eeprom, 0}, "40"}, {{false, MemType::Eeprom, max_parameter}, "7FFF"},
        {{true, MemType::Ram, 5}, "85"},     {{true, MemType::Eeprom, 272}, "C110"},
    };
    for (const auto& [header, text] : cases) {
        EXPECT_EQ(header.is_write ? encode_param_header_write(header.mem_type, header.param)
                                  : encode_param_header(header.mem_type, header.param),
                  text);
        EXPECT_EQ(decode_param_header(text), header) << text;
    }
    EXPECT_EQ(decode_param_header("110"), std::nullopt);
    EXPECT_THROW(encode_param_header(MemType::Eeprom, max_parameter + 1), std::out_of_range);
}

TEST(Telegram, WordGoesLowByteFirstAndTheFlagIsSummed) {
    EXPECT_EQ(frame_telegram_word({.unit = VumoAddr{0, 1}}, 0x0102, true), hex("C0 01 02 01 B8 43"));
}

TEST(Telegram, ReplyNeedsItsChecksum) {
    auto reply = hex("31 32 33 34 BC 79");
    for (unsigned checksum = 0; checksum <= 0xFF; ++checksum) {
        reply.back() = checksum;
        EXPECT_EQ(check_module_reply(reply).has_value(), checksum == 0x79);
    }
    EXPECT_EQ(check_module_reply(hex("BC 43")), Bytes{});
    EXPECT_EQ(check_module_reply(hex("7F")), fail(ErrorKind::InvalidReply));
}

TEST(Telegram, ReplyIsUnescapedInOnePass) {
    const auto payload_of = [](const char* escaped) {
        auto reply = hex(escaped);
        reply.push_back(0xBC);
        reply.push_back(telegram_checksum(reply));
        return check_module_reply(reply);
    };
    EXPECT_EQ(payload_of("41 B0 45"), hex("41 C5"));
    EXPECT_EQ(payload_of("B0 30 45"), hex("B0 45"));
    EXPECT_EQ(payload_of("41 B0"), fail(ErrorKind::InvalidReply));
    EXPECT_EQ(payload_of("B0 90"), fail(ErrorKind::InvalidReply));
}

TEST(NetFrame, IsBuiltByteForByte) {
    EXPECT_EQ(build_net_request(NetCommand::OpenBusHandle, 1, NetFields{"1", "300"}),
              hex("02 30 31 01 31 01 31 01 33 30 30 01 5C"));
    for (const auto& [sum, checksum] : {std::pair{0, 0}, {1, 3}, {2, 3}, {3, 3}, {4, 4}}) {
        EXPECT_EQ(net_checksum(Bytes{0xFF, static_cast<std::uint8_t>(sum + 1)}), checksum);
    }
}

TEST(NetFrame, ReplyMustBeWholeAndHaveItsFields) {
    const auto frame = build_net_reply(17, NetFields{"", "F"});
    EXPECT_EQ(split_reply(frame, 2), (NetFields{"", "F"}));
    EXPECT_EQ(split_reply(frame, 1), std::nullopt);
    EXPECT_EQ(split_reply(frame, 3), std::nullopt);
    // Too short, a wrong checksum, no start byte, no last separator.
    for (const auto* broken : {"02 03", "02 31 01 35", "03 31 01 35", "02 31 33"}) {
        EXPECT_EQ(split_reply(hex(broken), 0), std::nullopt) << broken;
    }
}

} // namespace
} // namespace vumo::bus
