#include "editor/model/tests/compiler_fixture.hpp"

namespace vumo::editor::test {
namespace {

using testing::ElementsAre;

/// An I/O module at 0:59, whose communication error is bit 1 of parameter 128.
class Logic : public Compiler {
protected:
    template <class Word>
    Word& AddWord(const QString& name, int parameter, int mask = 0xFFFF) {
        Word& word = Add<Word>(io, name);
        word.Parameter = parameter;
        word.SetBitMask(mask);
        return word;
    }

    QStringList LogicListing() const { return listing.mid(listing.indexOf("User Defined I/O")); }

    TIOModule& io = project.AddIOModule("N45");
};

TEST_F(Logic, AnOutputGathersItsSourcesAndTheListingDrawsTheTree) {
    Wire(Bit(io, "OUT3"), "", {&Bit(io, "IN1"), &Bit(io, "IN2")}).Inverted = true;
    Bit(io, "IN2").UseFailState = true;
    Bit(io, "IN2").FailState = true;

    Generate();

    EXPECT_EQ(WordsAt(512, 5), "CFDA 0101 008C 0000 0220");
    EXPECT_EQ(LogicListing().join(u'\n'), //
              "User Defined I/O\n"
              "$0220 (06)  $01 01 80 06 00 00\n"
              " |  \n"
              " +- Read Cache\n"
              " |  $0226 (06)  $14 14 80 06 00 1A\n"
              " |   |  \n"
              " |   +- Parameter Read Cache\n"
              " |      CacheIndex 1 VUMO Module 0.59 Par 9\n"
              " |      $022C (20)  $15 15 00 14 00 00 00 00 00 01 00 00 00 3B 00 09 00 80 00 01\n"
              " |      \n"
              " +- Output BIT\n"
              " |  CacheIndex 2 VUMO Module 0.59 Inverted Par 8.3\n"
              " |  $0240 (14)  $0B 0B 80 0E 00 32 00 01 00 02 00 04 00 00\n"
              " |   |  \n"
              " |   +- OR\n"
              " |      $024E (08)  $02 02 80 08 00 00 00 00\n"
              " |       |  \n"
              " |       +- Input BIT\n"
              " |       |  CacheIndex 1 VUMO Module 0.59 Par 9.1\n"
              " |       |  $0256 (14)  $0A 0A 00 0E 00 0E 00 00 00 01 00 01 00 00\n"
              " |       |  \n"
              " |       +- Input BIT\n"
              " |          CacheIndex 1 VUMO Module 0.59 Par 9.2 FailState 1\n"
              " |          $0264 (14)  $0A 0A 00 0E 00 00 00 02 00 01 00 02 00 01\n"
              " |          \n"
              " +- Write Cache\n"
              "    $0272 (06)  $1E 1E 80 06 00 00\n"
              "     |  \n"
              "     +- Parameter Write Cache\n"
              "        CacheIndex 2 VUMO Module 0.59 Par 8\n"
              "        $0278 (20)  $1F 1F 00 14 00 00 00 00 00 02 00 00 00 3B 00 08 00 80 00 01\n"
              "        ");
    EXPECT_TRUE(Bit(io, "OUT3").Active && Bit(io, "IN1").Active && !Bit(io, "IN3").Active);
    EXPECT_TRUE(unit.OnlineReadCache.TryGetData({0, 59, 9}));
    EXPECT_FALSE(unit.OnlineReadCache.TryGetData({0, 59, 8}));
}

TEST_F(Logic, BitFunctionsReachTheirCounterpartsInACell) {
    TFireCell& cell = project.AddFireCell();
    AddDampers(cell);
    Wire(Bit(io, "OUT1"), "Damper All Closed Output", {&cell});
    Wire(Bit(io, "IN1"), "Force Open Input", {&cell}).EnableMode = emOn;
    Wire(Bit(io, "IN2"), "Reset Detector Input", {&cell});
    host.Settings.CompleteBooleanEvaluation = true;

    Generate();

    EXPECT_THAT(Items(""), ElementsAre("0101 8006 0000",                                    // root
                                       "1414 8006 002E",                                    // read cache
                                       "1515 0014 0014 0004 0001 0000 0001 0020 0080 0002", //   the dampers' status
                                       "1515 0014 0000 0000 0002 0000 003B 0009 0080 0001", //   the inputs
                                       "0B0B 800E 0032 0000 0003 0001 0000",                // OUT1
                                       "0303 8008 0000 0008",                               //   AND
                                       "0A0A 000E 000E 0000 0001 0100 0000",                //     damper 1 closed
                                       "0A0A 000E 0000 0000 0001 0400 0000",                //     damper 2 closed
                                       "0A0A 800E 001C 0010 0002 0001 0000",                // IN1
                                       "0B0B 000E 0000 0000 0004 0001 0000",                //   force open
                                       "0A0A 800E 001C 0000 0002 0002 0000",                // IN2
                                       "0B0B 000E 0000 0000 0004 0004 0000",                //   reset the detector
                                       "1E1E 8006 0000",                                    // write cache
                                       "1F1F 0014 0014 0000 0003 0000 003B 0008 0080 0001", //   the outputs
                                       "1F1F 0014 0000 0004 0004 0000 0001 002C 0080 0002"));
    EXPECT_THAT(Items("Dampers/Alarm", 8), ElementsAre("DA01 0007 0001 0000 0000 0000 0000 0005"));
}

TEST_F(Logic, CombiningFunctionsNestThroughLocalBits) {
    auto& output = Wire(Bit(io, "OUT1"), "OR");
    output.Inverted = true;
    output.UseFailState = true;
    Wire(Add<TVUMO_LocalBit>(output, "Both"), "AND", {&Bit(io, "IN1"), &Bit(io, "IN2")}).Input = false;
    host.Settings.CompleteBooleanEvaluation = true;

    Generate();

    EXPECT_EQ(Items("").mid(4, 6), QStringList({"0B0B 800E 0054 0003 0003 0001 0000",    // OUT1
                                                "0606 800E 0000 000B 0003 0001 0000",    //   OR
                                                "0A0A 800E 0000 0000 0001 0002 0000",    //     the local bit
                                                "0707 800E 0000 0008 0004 0002 0000",    //       AND
                                                "0A0A 000E 000E 0000 0002 0001 0000",    //         IN1
                                                "0A0A 000E 0000 0000 0002 0002 0000"})); //         IN2
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(Logic, WordsAndTheirCacheNumbers) {
    auto& level = AddWord<TVUMO_InputWord>("Level", 300, 0x00F0);
    auto& position = AddWord<TVUMO_OutputWord>("Position", 20);
    position.UseFailState = true;
    position.FailState = 0x1234;
    // Parameter 300 of station 59 is not parameter 44 of station 60.
    auto& own = Add<TVUMO_InputWord>(unit, "Own");
    own.Parameter = 44;
    Wire(level, "Get Damper Position", {&position});
    Wire(position, "Set Damper Position", {&level});
    Wire(AddWord<TVUMO_OutputWord>("Any", 21), "OR WORD", {&own});
    Wire(AddWord<TVUMO_OutputWord>("All", 22), "AND WORD", {&position});
    host.Settings.ParameterNumbers = THexDec::Hex;

    Generate();

    EXPECT_EQ(Items("", 8).mid(2, 14), QStringList({"1515 0014 0014 0000 0001 0000 003B 012C", //
                                                    "1515 0014 0000 0000 0002 0000 003C 002C", //
                                                    "0D0D 800E 0024 0000 0001 00F0 0000",      // Level
                                                    "0505 8008 0000 0000",                     //   get
                                                    "0E0E 000E 0000 0002 0003 FFFF 1234",      //     Position
                                                    "0E0E 800E 0024 0002 0003 FFFF 1234",      // Position
                                                    "0404 8008 0000 0000",                     //   set
                                                    "0D0D 000E 0000 0000 0001 00F0 0000",      //     Level
                                                    "0E0E 800E 002A 0000 0004 FFFF 0000",      // Any
                                                    "0808 800E 0000 0000 0004 FFFF 0000",      //   OR
                                                    "0D0D 000E 0000 0000 0002 FFFF 0000",      //     Own
                                                    "0E0E 800E 002A 0000 0005 FFFF 0000",      // All
                                                    "0909 800E 0000 0000 0005 FFFF 0000",      //   AND
                                                    "0D0D 000E 0000 0002 0000 FFFF 1234"}));   //     Position, uncached
    EXPECT_TRUE(listing.contains(" |  CacheIndex 1 VUMO Module 0.59 Par $012C Bitmask F0"));
    EXPECT_TRUE(listing.contains(" |  CacheIndex 3 VUMO Module 0.59 Par $14 FailState 4660"));
    EXPECT_EQ(listing.filter("+- SET").size(), 2);
}

TEST_F(Logic, AFunctionWithoutASourceIsAWarning) {
    Wire(Bit(io, "OUT6"), "Standby Output");
    Add<TFolder>(Wire(Bit(io, "OUT7"), "Standby Output"), "Notes");

    Generate();

    messages.removeLast();
    EXPECT_THAT(messages, ElementsAre(R"x((W) No source found for I/O signal "Standby Output" (Standby Output))x",
                                      R"x((W) No source found for I/O signal "Standby Output" (Standby Output))x"));
    EXPECT_THAT(host.Log,
                ElementsAre(testing::Field(&TLogEntry::MsgNumber, 0), testing::Field(&TLogEntry::MsgNumber, 9)));
    // Nothing is read, so there is no read cache.
    EXPECT_THAT(Items("", 5), ElementsAre("0101 8006 0000", "0B0B 800E 0016 0000 0001", "0202 0008 0000 0000",
                                          "1E1E 8006 0000", "1F1F 0014 0000 0000 0001"));
}

} // namespace
} // namespace vumo::editor::test
