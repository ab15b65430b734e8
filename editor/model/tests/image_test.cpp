#include <QFile>

#include "editor/model/support/text/text.hpp"
#include "editor/model/tests/compiler_fixture.hpp"

namespace vumo::editor::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using Image = Compiler;

TEST_F(Image, AnEmptyProjectIsItsSettingsAndAHeader) {
    unit.Watchdog = 45;
    unit.Night = true;
    unit.Fire = true;
    unit.Language = TVR2Languages::Swedish;
    unit.SetPinCode("12aF");
    project.Control().SetName("Hall");

    Generate();

    // The checksum is zlib's for these words, with its own two as zero.
    EXPECT_EQ(image.ParameterScript(),
              "P0042\r\n002D 000A\r\nP0045\r\n0001 0005\r\nP0100\r\n"
              "CFDA 0101 0020 0000 0000 12AF 5410 BDF0 4861 6C6C 0000 0000 0000 0000 0000 0000\r\n");
    EXPECT_THAT(messages, ElementsAre("CRC32 checksum: 5410BDF0"));
    EXPECT_THAT(host.Log, IsEmpty());
}

TEST_F(Image, OneCellWithOneModuleInAllThreeFiles) {
    TFireCell& cell = project.AddFireCell();
    TDamperModule& module = AddDampers(cell);
    module.SetStationAddress(5);
    cell.GetFireCellNumber();
    cell.SetName("A very long cell name");
    module.AllOfType<TDamper>()[0]->SetName(QString::fromUtf8("Spjäll"));
    module.AllOfType<TDamper>()[1]->SetName("Fifteen letters");
    module.FindChildComponentByType<TSmokeDetector>()->SetName("D");

    Generate();
    ASSERT_TRUE(unit.GenerateConfigurationFile(File(".qxp"), messages).Image);

    EXPECT_EQ(WordsAt(512, 5), "CFDA 0101 0082 0220 0000");
    EXPECT_EQ(SplitLines(ReadFile(File(".cfg"))).mid(6),
              QStringList({"DA01 0007 0005 0000 0000 0000 0000 0000 4400 0000 0000 0000 0000 0000 0000 0000",
                           "5370 6AE4 6C6C 0000 0000 0000 0000 0000 4669 6674 6565 6E20 6C65 7474 6572 7300",
                           "FE01 000C 0000 0055 0000 0000 0000 0000 4120 7665 7279 206C 6F6E 6720 6365 6C6C", "0000"}));
    const QByteArray raw = ReadFile(File(".bin"));
    EXPECT_EQ(raw, image.RawImage());
    EXPECT_EQ(raw.size(), 642);
    EXPECT_EQ(raw.left(132), QByteArray(132, '\0'));
    const QString list = ReadFile(File(".lst"));
    EXPECT_TRUE(list.startsWith("\r\nVUMO Haze Editor List File: Site.lst (" + File(".qxp") +
                                ")\r\n\r\nOffset $84  Watchdog\r\n00 1E\r\n\r\nOffset $86  DO4 Mode\r\n"));
    EXPECT_TRUE(list.contains("Offset $220  Dampers/Alarm\r\nDA 01 00 07 00 05 00 00 00 00 00 00 00 00 00 00\r\n44 "));
    EXPECT_TRUE(list.endsWith("\r\n\r\nOffset $280  End\r\n00 00\r\n\r\n"));

    host.Settings.ListFile = false;
    ASSERT_TRUE(unit.GenerateConfigurationFile(File(".qxp"), messages).Image);
    EXPECT_FALSE(QFile::exists(File(".lst")));
}

TEST_F(Image, RecordsFollowTheOptions) {
    TFireCell& first = project.AddFireCell();
    TFireCell& second = project.AddFireCell();
    AddDampers(first).AllOfType<TDamper>()[0]->SetEnabled(false);
    project.Control().SetIncludeDetectors(false);
    unit.ExcludeFunctionTestCode = true;
    second.AlwaysIncludeFunctionTestCode = true;
    second.DamperFunctionTest->Time = 0.354166666666666;
    second.DamperFunctionTest->Weekdays = 0;
    second.DamperFunctionTest->Input = true;

    Generate();

    EXPECT_THAT(Items("Dampers/Alarm", 9), ElementsAre("DA01 0006 0001 0000 0000 0000 0000 0000 0000"));
    EXPECT_THAT(Items("Fire Cell Function Test", 4), ElementsAre("FE02 0008 001E 0080"));
}

TEST_F(Image, BlocksComeByKindAndCarryTheNumberThatTheCellWasGiven) {
    TFireCell& first = project.AddFireCell();
    TFireCell& second = project.AddFireCell();
    first.FireCellID = 3;
    second.FireCellID = 3;
    AddDampers(second);
    const TIOModule& io = project.AddIOModule("N45");
    Wire(Bit(io, "OUT1"), "Communication Error Output", {&project.Control()});
    Wire(Bit(io, "OUT2"), "Damper Function Test Output", {&first});
    Wire(Bit(io, "OUT3"), "Fire Alarm Output", {&first}).Inverted = true;
    Wire(Bit(io, "OUT4"), "Damper Error Output", {&first, &second}).Inverted = true;
    Wire(Bit(io, "IN1"), "Damper Function Test Input", {&first});
    Wire(Bit(io, "IN2"), "Fire Alarm Input", {&second});
    Named<TFunction>("Fire Alarm Output").Inverted = true;

    Generate();

    EXPECT_EQ(WordsAt(576, 3), "DA01 0007 0001");
    QStringList blocks;
    for (int offset = 672; offset < image.EndOffset() - 2; offset += 32) {
        blocks += WordsAt(offset, 10);
    }
    EXPECT_THAT(blocks, ElementsAre("DF03 0000 003B 0008 0008 0008 0000 0000 4F55 5434",
                                    "DF01 0000 003B 0008 0008 0008 0000 0000 4F55 5434",
                                    "F101 0000 003B 0009 0002 0000 0000 0000 494E 3200",
                                    "F003 0000 003B 0008 0004 0000 0000 0000 4F55 5433",
                                    "E103 0000 003B 0009 0001 0000 0000 0000 494E 3100",
                                    "E003 0000 003B 0008 0002 0000 0000 0000 4F55 5432",
                                    "CF00 0000 003B 0008 0001 0000 0000 0000 4F55 5431"));
    EXPECT_TRUE(Bit(io, "IN2").Active);
}

TEST_F(Image, PackedFireInputsKeepTheirInversion) {
    TFireCell& first = project.AddFireCell();
    TFireCell& second = project.AddFireCell();
    const TIOModule& io = project.AddIOModule("N45");
    Wire(Bit(io, "IN1"), "Fire Alarm Input", {&first});
    Wire(Bit(io, "IN3"), "Fire Alarm Input", {&first, &second}).Inverted = true;
    unit.PackDigitalFireInputs = true;

    Generate();

    EXPECT_THAT(Items("Fire Alarm Input", 6),
                ElementsAre("F101 0000 003B 0009 0005 0004", "F102 0000 003B 0009 0004 0004"));
    EXPECT_THAT(host.TakeLog(), ElementsAre("Optimized 1 Fire Alarm Input definitions"));
}

TEST_F(Image, APointThatLosesItsBlockGoesToTheLogic) {
    TFireCell& cell = project.AddFireCell();
    AddDampers(cell);
    Wire(Bit(project.AddIOModule("LG1"), "IN1"), "Fire Alarm Input", {&cell});
    Generate();
    EXPECT_THAT(Items(""), IsEmpty());

    unit.UseFirmwareFunctions = false;
    Generate();

    EXPECT_THAT(Items("Fire Alarm Input"), IsEmpty());
    EXPECT_THAT(Items("", 1), ElementsAre("0101", "1414", "1515", "0A0A", "0B0B", "1E1E", "1F1F"));
}

TEST_F(Image, NumberingAndMissingFunctionsGoToTheLogOnly) {
    project.AddFireCell().FireCellID = 150;
    for (int i = 0; i < 255; ++i) {
        Add<TFireCell>(unit, "Spare").FireCellID = 200;
    }
    Named<TFunction>("Communication Error Output").Free();

    Generate();

    ASSERT_EQ(host.Log.size(), 3);
    EXPECT_EQ(host.Log[0].Msg, R"("Fire Cell 1" has been assigned number 150, higher than 99.)");
    EXPECT_EQ(host.Log[1].Msg, R"(No more space for fire cells. "Spare" will get fire cell number 99.)");
    EXPECT_TRUE(host.Log[2].Msg.startsWith(R"(Function "Communication Error Output" required but not found in file)"));
    EXPECT_EQ(Items("Fire Cell Function Test", 1).first(3), QStringList({"FE96", "FEC8", "FE01"}));
    EXPECT_EQ(Items("Fire Cell Function Test", 1).last(), "FE63");
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(Image, WhatCannotBeCompiledIsAnError) {
    TFireCell& cell = project.AddFireCell();
    TDamperModule& crowded = AddDampers(cell);
    crowded.SetName("Crowded");
    Add<TDamper>(crowded, "Third").SetEnabled(true);
    TDamperModule& astray = AddDampers(cell);
    astray.SetName("Astray");
    astray.SetStationAddress(257);
    Wire(Add<TVUMO_InputBit>(project.Control(), "Loose"), "Fire Alarm Input", {&cell});
    Add<TBitLogic>(*Named<TFunction>("OR").GetOwner(), "Vague");
    Wire(Add<TVUMO_OutputBit>(unit, "Undefined"), "Vague", {&cell});
    Wire(Add<TVUMO_OutputBit>(unit, "Far"), "", {&Bit(unit, "IN1")}).Parameter = 0x10000;
    Add<TDamperID>(cell, "Label");

    Generate();

    messages.removeLast();
    EXPECT_THAT(messages, ElementsAre(R"((E) Cannot compile "Crowded": A module can have no more than two dampers)",
                                      R"((E) Cannot compile "Astray": Invalid module address 0:257)",
                                      R"((E) Cannot compile "Fire Alarm Input": The I/O signal belongs to no module)",
                                      R"((E) Unassigned ID "Label")",
                                      R"((E) Cannot compile "Vague": The function "Vague" has no logic)",
                                      R"((E) Cannot compile "Far": Invalid parameter number 65536)"));
    EXPECT_EQ(host.TakeLog(), messages);
}

TEST_F(Image, ADocumentKeepsWhatTheImageCannotHoldAndTheImageRefusesIt) {
    TFireCell& cell = project.AddFireCell();
    cell.DamperFunctionTest->Weekdays = 129;
    unit.Watchdog = 65536;
    project.Control().Interval = 70000;
    const QString cellName = cell.GetName();
    Reopen();
    EXPECT_EQ(host.TakeLog(), QStringList());
    EXPECT_EQ(QString("%1 %2 %3")
                  .arg(Named<TFireCell>(cellName).DamperFunctionTest->Weekdays)
                  .arg(project.Unit().Watchdog)
                  .arg(project.Control().Interval),
              "129 65536 70000");

    // Cut to its word, each would be another setting: 65536 would be no watchdog at all.
    project.Unit().GenerateConfiguration(image, messages, listing);
    messages.removeLast();
    EXPECT_THAT(messages,
                ElementsAre(R"((E) Cannot compile "Haze Edit": Invalid value 70000. Allowed values are 0..65535.)",
                            R"((E) Cannot compile "Fire Cell 1": Invalid weekdays 129. Allowed values are 0..127.)",
                            R"((E) Cannot compile "VU:KORVEN": Invalid value 65536. Allowed values are 0..65535.)"));
}

TEST_F(Image, ItMayEndWhereTheEepromDoes) {
    TFireCell& cell = project.AddFireCell();
    const auto errorsWith = [&](int blocks, int logicOutputs) {
        Bit(unit, "IN1").Clear();
        Bit(unit, "Night Mode Input").Clear();
        Wire(Bit(unit, "IN1"), "Fire Alarm Input", std::vector<TDNode*>(blocks, &cell));
        Wire(Bit(unit, "Night Mode Input"), "", std::vector<TDNode*>(logicOutputs, &Bit(unit, "OUT4")));
        Check();
        return checkWindow.Lines.filter("(E)");
    };

    EXPECT_THAT(errorsWith(1012, 13), IsEmpty());
    EXPECT_EQ(ReadFile(File(".bin")).size(), 33216);
    EXPECT_THAT(errorsWith(1016, 4), ElementsAre("(E) Code size (33218 bytes) exceeds memory size (32704 bytes)"));
    EXPECT_TRUE(checkWindow.Lines.last().endsWith(" 1 error(s) ---"));
}

} // namespace
} // namespace vumo::editor::test
