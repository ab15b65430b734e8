#include "bus/operations/module.hpp"
#include "bus/tests/support/conversation.hpp"

namespace vumo::bus {
namespace {

using enum MemType;

constexpr auto unit = Conversation::module;
const ModuleInfo known_module{.type_enquiry = "N45 V1.20:123"};

/// The result of an operation on a freshly opened line.
template <typename Operation, typename... Arguments>
auto outcome_of(const Conversation& conversation, Operation operation, Arguments... arguments) {
    Peer peer(conversation.steps().empty() ? conversation : Conversation{}.open().then(conversation));
    auto serial = peer.serial();
    return peer.run(operation(serial, arguments...));
}

Conversation asked(std::string_view payload) {
    return Conversation{}.ask(payload);
}

Conversation sent(const char* telegram) {
    return Conversation{}.send(hex(telegram));
}

std::string repeated(std::string_view word, int count) {
    std::string digits;
    for (int i = 0; i < count; ++i) {
        digits += word;
    }
    return digits;
}

TEST(ModuleOperations, SendTheirTelegramsByteForByte) {
    EXPECT_EQ(outcome_of(sent("C0 01 05 BC 3D").answer(std::string_view("QX\xC5\0junk", 8)), type_enquire, unit),
              "QXÅ");
    EXPECT_EQ(outcome_of(sent("C0 01 05 05 BC 38").answer("QX2 V3.86:9AF"), extended_enquire, unit),
              ModuleIdentity(PlcVersion{DeviceType::QX2, {3, 86}, 0x9AF}));
    EXPECT_EQ(
        outcome_of(sent("C0 41 02 30 35 BC 1B").reply(hex("31 32 33 34 BC 79")), read_param, VumoAddr{1, 2}, Ram, 5),
        0x1234);
    EXPECT_EQ(outcome_of(sent("C0 03 34 31 31 30 BC 7A").answer("beEF"), read_param, VumoAddr{0, 3}, Eeprom, 272),
              0xBEEF);
    EXPECT_EQ(outcome_of(sent("C0 03 31 30 4C 46 BC 4D").answer(repeated("0102", 16)), read_param_range, VumoAddr{0, 3},
                         Ram, ParamRange{16, 32}, false, known_module),
              Words(16, 0x0102));
    EXPECT_EQ(outcome_of(sent("C0 01 38 35 31 32 33 34 BC 0B").answer("1234"), write_param, unit, Ram, 5, 0x1234),
              (WriteAnswer{0x1234, true}));
    EXPECT_EQ(outcome_of(sent("C0 01 43 31 31 30 30 30 30 31 BC 2C").answer("0001"), write_param, unit, Eeprom, 272, 1),
              (WriteAnswer{1, true}));
    EXPECT_EQ(outcome_of(sent("C0 01 43 35 53 33 BC 44").answer("0009"), write_param_bit, unit, Eeprom, 5, 3, true),
              (WriteAnswer{9, true}));
}

TEST(ModuleOperations, ReplyOfAnotherFormIsInvalid) {
    const auto invalid = fail(ErrorKind::InvalidReply);
    EXPECT_EQ(outcome_of(asked("\x05").answer("QX"), type_enquire, unit), invalid);
    EXPECT_EQ(outcome_of(asked("\x05\x05").answer("QX2 V3.86"), extended_enquire, unit), invalid);
    EXPECT_EQ(outcome_of(asked("05").reply(hex("31 32 33 34 BC 78")), read_param, unit, Ram, 5), invalid);
    for (const auto* payload : {"", "123", "12345", "12G4"}) {
        EXPECT_EQ(outcome_of(asked("05").answer(payload), read_param, unit, Ram, 5), invalid) << payload;
    }
    for (const auto* payload : {"1111", "1111222", "111122223333"}) {
        EXPECT_EQ(outcome_of(asked("05L1").answer(payload), read_param_range, unit, Ram, ParamRange{5, 7}, false,
                             known_module),
                  invalid)
            << payload;
    }
}

TEST(ModuleOperations, WriteThatDidNotTakeIsNoSuccess) {
    EXPECT_EQ(outcome_of(asked("850007").answer("0006"), write_param, unit, Ram, 5, 7), (WriteAnswer{6, false}));
    EXPECT_EQ(outcome_of(asked("85SF").answer("7FFF"), write_param_bit, unit, Ram, 5, 15, true),
              (WriteAnswer{0x7FFF, false}));
    EXPECT_EQ(outcome_of(asked("85R0").answer("0001"), write_param_bit, unit, Ram, 5, 0, false),
              (WriteAnswer{1, false}));
    EXPECT_EQ(outcome_of(asked("850001").answer("0000").ask("860002").answer("0002"), write_param_range, unit, Ram,
                         ParamRange{5, 7}, Words{1, 2}),
              (RangeWriteAnswer{{0, 2}, false}));
}

// A restart stores nothing, so that whatever the module answers, its old word among others, says nothing of the write.
TEST(ModuleOperations, RestartIsTakenWhateverTheModuleAnswers) {
    EXPECT_EQ(outcome_of(asked("C0FFFF").answer("0700"), write_param, unit, Eeprom, 0, 0xFFFF),
              (WriteAnswer{0x0700, true}));
    EXPECT_EQ(outcome_of(asked("C0FFFE").answer("0700"), write_param, unit, Eeprom, 0, 0xFFFE),
              (WriteAnswer{0x0700, false}));
}

TEST(ModuleOperations, RangeWriteEndsWithTheRangeTheDataOrTheFirstError) {
    const auto two_writes = asked("BF0001").answer("0001").ask("80400002").answer("0002");
    const RangeWriteAnswer both{{1, 2}, true};
    EXPECT_EQ(outcome_of(two_writes, write_param_range, unit, Ram, ParamRange{63, 65}, Words{1, 2, 3}), both);
    EXPECT_EQ(outcome_of(two_writes, write_param_range, unit, Ram, ParamRange{63, 70}, Words{1, 2}), both);
    EXPECT_EQ(outcome_of(asked("BF0001").silence(), write_param_range, unit, Ram, ParamRange{63, 70}, Words{1, 2}),
              fail(ErrorKind::Silent));
}

TEST(ModuleOperations, WhatNoTelegramCanExpressIsNotSent) {
    const auto refused = fail(ErrorKind::FailedSending);
    EXPECT_EQ(outcome_of({}, read_param, unit, Eeprom, 16384), refused);
    EXPECT_EQ(outcome_of({}, write_param, unit, Ram, 16384, 0), refused);
    EXPECT_EQ(outcome_of({}, write_param_bit, unit, Ram, 1, 16, true), refused);
    EXPECT_EQ(outcome_of({}, read_param_range, unit, Ram, ParamRange{5, 5}, false, known_module), refused);
    EXPECT_EQ(outcome_of({}, write_param_range, unit, Ram, ParamRange{16383, 16385}, Words{1}), refused);
}

TEST(RangeRead, UsesRunsOnlyWhereTheFirmwareIsKnownToAnswerThem) {
    const auto qx2 = [](Version version) {
        return FullIdentity{.device_type = DeviceType::QX2, .firmware_version = version};
    };
    const struct {
        ModuleInfo info;
        bool ram_singly;
        bool eeprom_singly;
    } cases[] = {
        {{}, true, true},
        {{.type_enquiry = "QX2_004"}, true, true},
        {{.type_enquiry = "QX2 V3.85"}, false, true},
        {{.type_enquiry = "QX2 V3.86"}, false, false},
        {{.type_enquiry = "QX2 V4.0"}, false, false},
        {{.type_enquiry = "QX1 V9.0"}, false, true},
        {{.type_enquiry = "ZZZ V9.0"}, false, true},
        {{.type_enquiry = "QX0 V1.0"}, false, false},
        {{.type_enquiry = "QX2 V3.86", .extended_enquiry = qx2({3, 85, 9})}, false, true},
    };
    for (const auto& [info, ram_singly, eeprom_singly] : cases) {
        SCOPED_TRACE(info.type_enquiry.value_or("unknown"));
        EXPECT_EQ(needs_single_param_reads(info, Ram), ram_singly);
        EXPECT_EQ(needs_single_param_reads(info, Eeprom), eeprom_singly);
    }
}

TEST(RangeRead, SilenceOnARunSwitchesToSingleReadsFromThatRun) {
    const auto second_run_silent = asked("00LF").answer(repeated("0101", 16)).ask("10L1").silence().ask("10");
    auto expected = Words(16, 0x0101);
    expected.insert(expected.end(), {2, 3});
    EXPECT_EQ(outcome_of(Conversation(second_run_silent).answer("0002").ask("11").answer("0003"), read_param_range,
                         unit, Ram, ParamRange{0, 18}, false, known_module),
              expected);
    EXPECT_EQ(outcome_of(Conversation(second_run_silent).silence(), read_param_range, unit, Ram, ParamRange{0, 18},
                         false, known_module),
              fail(ErrorKind::Silent));
}

TEST(RangeRead, TextEndsWithItsFirstZeroByte) {
    EXPECT_EQ(outcome_of(asked("40LF").answer("41424300" + repeated("5858", 14)), read_param_range, unit, Eeprom,
                         ParamRange{0, 32}, true, known_module),
              (Words{0x4142, 0x4300}));
    EXPECT_EQ(outcome_of(asked("40").answer("4142").ask("41").answer("0043"), read_param_range, unit, Eeprom,
                         ParamRange{0, 32}, true, ModuleInfo{}),
              (Words{0x4142, 0x0043}));
}

} // namespace
} // namespace vumo::bus
