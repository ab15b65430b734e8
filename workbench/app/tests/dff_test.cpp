#include <cmath>
#include <limits>

#include <gmock/gmock.h>

#include "bus/codec/numbers.hpp"
#include "tests/support/temp_folder.hpp"
#include "workbench/app/dff/document.hpp"
#include "workbench/app/dff/reader.hpp"
#include "workbench/app/dff_writer/source.hpp"
#include "workbench/app/dff_writer/writer.hpp"

namespace vumo::studio {
namespace {

using Kind = DffParseError::Kind;

/// No resource name, and a size that is not the file's.
const std::string header = "FF 0A00 00 3010 EFBEADDE 54504630 ";

bus::Bytes bytes(std::string hex) {
    std::erase(hex, ' ');
    return bus::bytes_from_hex(hex).value();
}

/// A file whose one component, an unnamed "T", has the one property "P".
std::string with_value(const std::string& value) {
    return header + "0154 00 0150 " + value + " 00 00";
}

std::string repeated(std::string_view text, int times) {
    std::string result;
    for (int count = 0; count < times; ++count) {
        result += text;
    }
    return result;
}

TEST(DffReader, ReadsEveryKindOfValue) {
    constexpr auto infinity = std::numeric_limits<double>::infinity();
    const std::vector<std::pair<std::string, DffValue>> cases{
        {"0D", {}},
        {"08", {false}},
        {"09", {true}},
        {"02 FE", {DffValue::Int{-2}}},
        {"03 0080", {DffValue::Int{-32768}}},
        {"04 78563412", {DffValue::Int{0x12345678}}},
        {"13 0000000000000080", {std::numeric_limits<DffValue::Int>::min()}},
        {"05 0000000000000080 FF3F", {1.0}},
        {"05 00000000000000A0 00C0", {-2.5}},
        {"05 0100000000000080 0000", {0.0}},
        {"05 0000000000000000 FF7F", {infinity}},
        {"05 0000000000000000 FFFF", {-infinity}},
        {"06 03 E58081", {DffValue::String("å€\u0081")}},
        {"0C 02000000 41F6", {DffValue::String("Aö")}},
        {"14 03000000 E282AC", {DffValue::String("€")}},
        {"12 03000000 4100 3DD8 25DD", {DffValue::String("A\U0001F525")}},
        {"15 01000000 A903", {DffValue::String("Ω")}},
        {"07 02 636C", {DffValue::Ident{"cl"}}},
        {"0A 03000000 0041FF", {DffValue::Binary{0x00, 0x41, 0xFF}}},
        {"0B 00", {DffValue::Set{}}},
        {"0B 0161 0162 0161 00", {DffValue::Set{"a", "b", "a"}}},
        {"01 00", {DffValue::List{}}},
        {"01 0200 01 09 00 00", {DffValue::List{{DffValue::Int{0}}, {DffValue::List{{true}}}}}},
    };
    for (const auto& [stored, value] : cases) {
        const DffComponent expected{.class_name = "T", .properties = {{"P", value}}};
        EXPECT_EQ(parse_dff(bytes(with_value(stored))), expected) << stored;
        EXPECT_EQ(parse_dff(write_dff(expected)), expected) << stored;
    }
    const auto not_a_number = parse_dff(bytes(with_value("05 0000000000000080 FF7F")));
    EXPECT_TRUE(std::isnan(std::get<double>(not_a_number.value().properties.at(0).value.content)));
}

TEST(DffReader, ReadsATreeAndNothingShortOfIt) {
    auto file = bytes("FF 0A00 464F524D00 3010 00000000 54504630"
                      "0146 04 4D61696E  0158 0201 00"          // F "Main": X = 1
                      "0141 00 0158 0202 00  0142 00 00 00  00" // A: X = 2, holding B
                      "0143 01 63 00 00  00");                  // C "c"
    for (std::size_t length = 0; length < file.size(); ++length) {
        EXPECT_EQ(parse_dff(std::span(file).first(length)), std::unexpected(DffParseError{Kind::UnexpectedEnd}));
    }
    bus::append(file, bytes("F1 16 FF"));
    EXPECT_EQ(dff_component_to_json(parse_dff(file).value()),
              R"({"Children":[{"Children":[{"Children":[],"Type":"B"}],"Type":"A","X":2},)"
              R"({"Children":[],"Name":"c","Type":"C"}],"Name":"Main","Type":"F","X":1})");
}

TEST(DffReader, NamesTheFirstFault) {
    const std::vector<std::pair<std::string, DffParseError>> cases{
        {"54504630", {Kind::UnexpectedByte, 0x54}},
        {"FF 0B00", {Kind::UnexpectedByte, 0x0B}},
        {"FF 0A00 00 3011", {Kind::UnexpectedByte, 0x11}},
        {"FF 0A00 00 3010 00000000 54504631", {Kind::UnexpectedByte, 0x31}},
        {header + "F1", {Kind::UnsupportedFilerFlags}},
        {header + "0154 00 00 F0", {Kind::UnsupportedFilerFlags}},
        {with_value("08 0150 09"), {Kind::DuplicateProperty}},
        {with_value("00"), {Kind::UnexpectedByte, 0}},
        {with_value("0E"), {Kind::UnsupportedTag, 14}},
        {with_value("11"), {Kind::UnsupportedTag, 17}},
        {with_value("01 16"), {Kind::UnsupportedTag, 22}},
        {with_value("0A FFFFFFFF"), {Kind::UnexpectedEnd}},
        {with_value("12 01000080 4100"), {Kind::UnexpectedEnd}},
        {with_value("12 01000000 3DD8"), {Kind::TextDecoding}},
        {with_value("12 02000000 25DD 4100"), {Kind::TextDecoding}},
        {with_value("12 02000000 3DD8 4100"), {Kind::TextDecoding}},
        {with_value("14 02000000 C0AF"), {Kind::TextDecoding}},
        {with_value("14 03000000 EDA080"), {Kind::TextDecoding}},
        {with_value("14 02000000 E282"), {Kind::TextDecoding}},
        {with_value(repeated("01", 100'000)), {Kind::TooDeep}},
        {header + repeated("0154 00 00", 100'000), {Kind::TooDeep}},
    };
    for (const auto& [file, error] : cases) {
        EXPECT_EQ(parse_dff(bytes(file)), std::unexpected(error)) << file.substr(0, 100);
    }
}

TEST(DffReader, NestsUpToItsLimit) {
    const auto nested = [](int depth) { return bytes(header + repeated("0154 00 00", depth) + repeated("00", depth)); };
    EXPECT_TRUE(parse_dff(nested(256)));
    EXPECT_FALSE(parse_dff(nested(257)));
}

TEST(DffDocument, ConvertsValuesAndLetsLaterMembersWin) {
    const DffComponent form{.class_name = "TLabel",
                            .object_name = "Old",
                            .properties = {
                                {"Type", {DffValue::String("TOther")}},
                                {"Name", {DffValue::Int{7}}},
                                {"Children", {true}},
                                {"Caption", {DffValue::String(R"(A\nB\\n\t)")}},
                                {"Color", {DffValue::Ident{R"(A\nB)"}}},
                                {"Picture.Data", {DffValue::Binary{0x00, 0x41, 0x80, 0xFF}}},
                                {"Scale", {std::numeric_limits<double>::infinity()}},
                                {"Items", {DffValue::List{{DffValue::String(R"(\n)")}, {0.5}, {DffValue::Set{"a"}}}}},
                            }};
    EXPECT_EQ(dff_component_to_json(form),
              R"({"Caption":"A\nB\\\n\\t","Children":[],"Color":"A\\nB","Items":["\n",0.5,["a"]],"Name":7,)"
              "\"Picture.Data\":\"\\u0000A\u0080ÿ\",\"Scale\":null,\"Type\":\"TOther\"}");
}

TEST(DffWriter, WritesAFormFromItsSource) {
    const test::TempFolder folder;
    folder.write("picture.bin", "\x89P");
    const auto form = read_dff_source(R"({
        "Type": "F", "Name": "n", // Properties keep their order.
        "W": 400, "C": {"ident": "c"}, "S": {"set": ["s"]}, "L": ["x"],
        "Children": [{"Type": "I", "D": {"binary": [{"hex": "01 02"}, {"file": "picture.bin"}]}}]
    })",
                                      folder.path());
    EXPECT_EQ(write_dff(form), bytes("FF 0A00 464F524D00 3010 31000000 54504630 0146 016E"
                                     "0157 03 9001  0143 07 0163  0153 0B 0173 00  014C 01 060178 00  00"
                                     "0149 00 0144 0A 04000000 01028950 00 00  00"));
    EXPECT_ANY_THROW(read_dff_source(R"({"Type": "F", "D": {"hex": "123"}})"));
    EXPECT_ANY_THROW(write_dff({.class_name = "Ω"}));
}

} // namespace
} // namespace vumo::studio
