#include "editor/model/points/functions.hpp"
#include "editor/model/points/local_points.hpp"
#include "editor/model/support/errors.hpp"
#include "editor/model/tests/project_fixture.hpp"

namespace vumo::editor::test {
namespace {

class Points : public Project {
protected:
    Points() { project.AddIOModule("LG1").SetName("Module"); }

    TIOModule& Module() { return Named<TIOModule>("Module"); }
    TVUMO_Bit& Bit(const QString& name) { return Named<TVUMO_Bit>(name, &Module()); }

    int Simulated(int parameter) {
        int value = 0;
        Module().ReadVumoPar(parameter, value, false);
        return value;
    }
};

TEST_F(Points, ShowTheirAddressAsTheOptionsSay) {
    TVUMO_Bit& bit = Bit("IN3");
    bit.Parameter = 128;
    EXPECT_EQ(bit.GetText(colAddress), "DI P128.3");
    view.Choose(bit, "Fire Alarm Input");
    bit.Inverted = bit.UseFailState = bit.FailState = true;
    EXPECT_EQ(bit.GetText(colName) + "|" + bit.GetText(colAddress), "Fire Alarm Input|IN3 /P128.3 (=1)");

    host.Settings.ParameterNumbers = THexDec::Hex;
    auto& word = CreateNode<TVUMO_AnalogInputWord>(Module());
    word.Parameter = 128;
    EXPECT_EQ(word.GetText(colName) + "|" + word.GetText(colAddress), "Analog Input|AI P$80");
    word.SetBitMask(0xF0);
    word.UseFailState = true;
    word.FailState = 5;
    EXPECT_EQ(word.IoAddress(), "P$80 $00F0 (=5)");
    host.Settings.ShowParameterDetails = false;
    EXPECT_EQ(word.GetText(colAddress), "AI ");
}

TEST_F(Points, ReadAndWriteOnlyTheirOwnBits) {
    project.Unit().Simulation = true;
    Bit("OUT3").SetText(nullptr, colStatus, "1");
    EXPECT_EQ(Bit("OUT3").GetText(colStatus), "") << "a parameter that could not be read is not written";

    Module().WriteVumoPar(8, 0x00F1);
    Bit("OUT3").SetText(nullptr, colStatus, "1");
    Bit("OUT1").SetText(nullptr, colStatus, "0");
    Bit("OUT2").SetText(nullptr, colStatus, "on");
    EXPECT_EQ(Simulated(8), 0x00F4);

    auto& word = Add<TVUMO_OutputWord>(Module(), "Word");
    word.Parameter = 3;
    word.SetBitMask(0x00F0);
    Module().WriteVumoPar(3, 0x1234);
    word.Update();
    EXPECT_EQ(word.GetText(colStatus), "3");
    word.SetText(nullptr, colStatus, "21");
    EXPECT_EQ(Simulated(3), 0x1254);
    project.Unit().Online = true;
    word.Update();
    EXPECT_EQ(Simulated(3), 0x1204);

    Reopen();
    EXPECT_EQ(Bit("OUT3").GetText(colStatus) + Named("Word").GetText(colStatus), "15");
}

TEST_F(Points, TheCacheKeepsHighParametersApartFromTheNextStation) {
    TVR2& unit = project.Unit();
    unit.Simulation = true;
    unit.WriteVumoModulePar(0, 5, 256, 0x00F0, 0x00FF);
    unit.WriteVumoModulePar(0, 5, 256, 0xFFFF, 0x0F00);
    unit.OnlineReadCache.SetData({0, 5, 256}, 0, WholeWord, qUnknown);
    unit.OnlineReadCache.SetData({0, 6, 0}, 7, WholeWord, qGood);
    unit.OnlineReadCache.Update(unit);

    EXPECT_EQ(unit.OnlineReadCache.TryGetData({0, 5, 256})->Value, 0x0FF0);
    EXPECT_EQ(unit.OnlineReadCache.TryGetData({0, 6, 0})->Quality, qUnknown);
    EXPECT_EQ(unit.OnlineReadCache.TryGetData({0, 6, 1}), nullptr);
}

TEST_F(Points, AreOfferedTheFunctionsOfTheirDirectionAndKind) {
    const QStringList input = view.Menu(Bit("IN1"));
    const QStringList output = view.Menu(Bit("OUT1"));
    EXPECT_TRUE(input.contains("Fire Alarm Input") && !output.contains("Fire Alarm Input"));
    EXPECT_TRUE(output.contains("AND") && !input.contains("AND"));
    EXPECT_FALSE(input.contains("Detector Error Input")) << "a firmware function";
    EXPECT_EQ(view.Menu(CreateNode<TVUMO_OutputWord>(Module())),
              QStringList({"Set Damper Position", "OR WORD", "AND WORD", "<no function>", "Properties", "Help"}));
}

TEST_F(Points, AFunctionCanBeUndoneAndItsAssignmentsRunOnlyForTheUser) {
    Named<TFunction>("Fire Alarm Input").OnCreate = "Inverted:=True;Nothing:=1;Action:=Fire Alarm Input;FailState:=1";
    view.Choose(Bit("IN1"), "Fire Alarm Input");
    EXPECT_TRUE(Bit("IN1").Inverted && Bit("IN1").FailState);
    history.Undo();
    EXPECT_FALSE(Bit("IN1").GetFunction() || Bit("IN1").Inverted);
    history.Redo();

    Bit("IN1").Inverted = false;
    Bit("IN1").Enable->SetTarget(&Bit("IN2"));
    EXPECT_EQ(Bit("IN1").EnableMode, emEnableOn);
    Bit("IN1").EnableMode = emAlways;
    Reopen();
    EXPECT_FALSE(Bit("IN1").Inverted);
    EXPECT_EQ(Bit("IN1").EnableMode, emAlways);
    EXPECT_EQ(Bit("IN1").Enable->GetTarget(), &Bit("IN2"));
}

TEST_F(Points, ANamesakeDoesNotCaptureAFunction) {
    Add<TVUMO_InputBit>(project.Root(), "Fire Alarm Input").SetComponentIndex(0);
    Reopen();
    EXPECT_EQ(Named<TIO>("IN1", &project.Unit()).GetFunction(), &Named<TFunction>("Fire Alarm Input"));
}

TEST_F(Points, DeleteTakesTheFunctionFirst) {
    TVUMO_Bit& bit = Bit("IN1");
    view.Choose(bit, "Fire Alarm Input");
    CreateNode<TReference>(bit).SetTarget(&project.AddFireCell());
    EXPECT_FALSE(bit.GetActiveLocks().Contains(lkDelete));

    EXPECT_TRUE(bit.CustomDelete());
    EXPECT_EQ(bit.GetComponentCount(), 0);
    EXPECT_TRUE(bit.GetActiveLocks().Contains(lkDelete));
    EXPECT_FALSE(bit.CustomDelete());
    EXPECT_EQ(history.NextUndoName(), "Delete function Fire Alarm Input");
    history.Undo();
    EXPECT_EQ(bit.Components().at(0)->GetText(colName), "Fire Cell 1");
}

TEST_F(Points, AcceptLinksAsTheirFunctionSays) {
    TFireCell& cell = project.AddFireCell();
    TDNode& damper = *project.AddDamperModule(cell).Components()[0];
    TDNode& word = CreateNode<TVUMO_InputWord>(Module());
    view.Choose(Bit("IN1"), "Fire Alarm Input");
    view.Choose(Bit("OUT1"), "OR");
    const struct {
        TDNode& target;
        TDNode& dropped;
        bool accepted;
    } cases[] = {
        {Bit("IN1"), cell, true},   {Bit("IN1"), damper, true}, {Bit("IN1"), project.Control(), true},
        {Bit("IN1"), word, false},  {Bit("IN2"), cell, false},  {Bit("IN2"), Bit("OUT2"), true},
        {Bit("OUT1"), cell, false}, {word, Bit("OUT2"), false}, {word, word, true},
    };
    for (const auto& [target, dropped, accepted] : cases) {
        EXPECT_EQ(target.AcceptLinkDrop(target, dropped), accepted)
            << dropped.GetFullPath().toStdString() << " on " << target.GetFullPath().toStdString();
    }
}

TEST_F(Points, LogicGrowsByOperandsThatOneStepAddsWithTheirFunction) {
    view.Choose(Bit("OUT1"), "AND");
    view.Choose(Bit("OUT1"), "Fire Alarm Output");
    history.Undo();
    history.Redo();
    host.Settings.AllocateIntermediateData = false;
    view.Choose(Bit("OUT1"), "OR");

    const auto operands = Bit("OUT1").AllOfType<TBit>(eExcludeSelf);
    ASSERT_EQ(operands.size(), 2U);
    EXPECT_EQ(operands[0]->GetDisplayName() + " " + operands[0]->IoAddress(), "Fire Alarm Output VU:KORVEN.P128.2");
    EXPECT_FALSE(operands[0]->Input);
    EXPECT_EQ(operands[1]->GetDisplayName() + " " + operands[1]->ClassName(), "OR TBit");
}

TEST_F(Points, ABidirectionalBitIsTurnedRoundInPlace) {
    project.AddIOModule("N27");
    auto& output = Named<TVUMO_Bit>("IO18");
    output.Inverted = true;
    CreateNode<TReference>(output);
    host.Answer = false;
    view.Choose(output, "Use As Input");
    EXPECT_EQ(host.Boxes, QStringList{"Changing type will delete all subcomponents. Continue?"});

    host.Answer = true;
    view.Choose(output, "Use As Input");
    const auto& input = Named<TVUMO_InputBit>("IO18");
    EXPECT_EQ(input.GetText(colAddress), "DI /P10.2");
    EXPECT_EQ(input.GetComponentIndex(), 1);
    EXPECT_EQ(input.GetComponentCount(), 0);
    EXPECT_TRUE(input.Bidirectional);
    history.Undo();
    EXPECT_EQ(Named<TVUMO_OutputBit>("IO18").GetComponentCount(), 1);
}

using LocalMemory = Project;

TEST_F(LocalMemory, IsHandedOutFromTheFirstFreePlaceUntilItIsFull) {
    auto& data = CreateNode<TDataModule>(project.Unit());
    for (int i = 0; i < 16; ++i) {
        view.Choose(data, "Bit");
    }
    EXPECT_EQ(project.Unit().GetParameterAllocation().GetText(), "128:32767;129:1;");
    data.Components()[2]->Free();
    EXPECT_EQ(CreateNode<TVUMO_LocalDataBit>(data).IoAddress(), "VU:KORVEN.P128.3");

    for (int parameter = 130; parameter <= 143; ++parameter) {
        EXPECT_EQ(CreateNode<TVUMO_LocalDataWord>(data).Parameter, parameter);
    }
    EXPECT_EQ(CreateNode<TVUMO_LocalDataWord>(data).Parameter, 0);
    EXPECT_EQ(host.TakeLog(), QStringList{"Unable to allocate WORD in local memory of VU:KORVEN"});
}

TEST_F(LocalMemory, APointWithoutAPlaceAvoidsThoseThatTheDocumentGivesLater) {
    project.Open(Document(R"(<Component Type="SmokeControlProject"><Component Type="QX_VR2" ParameterAllocation="1:x">
        <Component Type="VUMO_LocalBit" Name="None"/><Component Type="VUMO_LocalBit" Name="Given" Parameter="128"/>
        </Component></Component>)"));
    EXPECT_EQ(Named<TIO>("None").IoAddress(), "VU:KORVEN.P128.2");
    EXPECT_TRUE(Named("Given").SaveToXmlStream().contains(R"(BitNumber="1")"));
    EXPECT_EQ(host.TakeLog(), QStringList{"'x' is not a valid integer value (ParameterAllocation of TQX_VR2)"});
}

} // namespace
} // namespace vumo::editor::test
