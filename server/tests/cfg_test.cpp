#include <fmt/core.h>
#include <gtest/gtest.h>

#include "server/cfg/cfg.hpp"

namespace vumo::server {
namespace {

struct Case {
    std::string_view script;
    std::string_view expected;
};

std::string read(std::string_view script) {
    const auto writes = parse_cfg(script);
    if (!writes) {
        return writes.error().message;
    }
    // The writes that the order adds, rather than the script, in brackets.
    std::string text;
    for (const auto& write : *writes) {
        auto shown = fmt::format("{}{}={:X}", write.mem_type == bus::MemType::Ram ? 'R' : 'E', write.param, write.data);
        text += (text.empty() ? "" : " ") + (write.added ? "(" + shown + ")" : shown);
    }
    return text;
}

TEST(Cfg, GivesItsWritesInUploadOrder) {
    const Case cases[] = {
        {"P0010 1234 5678 9ABC 0001", "(R18=0) E16=1234 E19=1 E18=9ABC E17=5678 (R0=FFFF)"},
        {"R0012 0005 P0001 AAAA p0001 BBBB", "(R18=0) R18=5 E1=BBBB (R0=FFFF)"},
        {"P0000 000A000B000C P0080 000D r0000 000E", "E2=C E128=D E1=B R0=E (R0=FFFF)"},
        {"r0012 0000 r0000 FFFF", "(R18=0) R18=0 R0=FFFF (R0=FFFF)"},
        {"\uFEFFp00a0\tffff # P0000 0000\r\n0002#", "E160=FFFF E161=2 (R0=FFFF)"},
        {"\uFEFF \n#@raw\nP0011 0001 0002 P0011 0003", "E17=1 E18=2 E17=3"},
        {"# first\n#@raw\nP3FFF 0001", "E16383=1 (R0=FFFF)"},
    };
    for (const auto& [script, expected] : cases) {
        EXPECT_EQ(read(script), expected) << script;
    }
}

TEST(Cfg, TheFirstFaultEndsTheReading) {
    const Case cases[] = {
        {"", "Cfg error: Empty cfg"},
        {"# only\nP0010", "Cfg error: Empty cfg"},
        {"P4000", "Cfg error: Parameter pointer out of bounds"},
        {"P3FFF 0001 0002", "Cfg error: Parameter pointer out of bounds"},
        {"1234", "Cfg parsing error: Encountered parameter value before parameter position!"},
        {"P 0010", "Cfg parsing error: Failed to parse parameter position: P 001"},
        {"r001", "Cfg parsing error: EOF encountered while reading parameter position"},
        {"P0010 12G4", "Cfg parsing error: Failed to parse parameter value: 12G4"},
        {"P0010 12", "Cfg parsing error: EOF encountered while reading parameter value"},
        {"P0010 123ä", "Cfg parsing error: EOF encountered while reading parameter value"},
        {"P0010 +123", "Cfg parsing error: Unexpected character: '+'"},
        {"P0010\u00A00001", "Cfg parsing error: Unexpected character: '\u00A0'"},
    };
    for (const auto& [script, expected] : cases) {
        EXPECT_EQ(read(script), expected) << script;
    }
}

} // namespace
} // namespace vumo::server
