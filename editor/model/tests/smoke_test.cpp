#include "editor/model/support/errors.hpp"
#include "editor/model/support/files.hpp"
#include "editor/model/tables/exchange.hpp"
#include "editor/model/tests/project_fixture.hpp"
#include "tests/support/temp_folder.hpp"

namespace vumo::editor::test {
namespace {

using TMode = TDamperFunctionTestChoice::TMode;
using FireCells = Project;

TEST_F(FireCells, TakeTheirNumberFromTheirFirstName) {
    auto& cell = Add<TFireCell>(project.Unit(), "Attic");
    EXPECT_EQ(cell.GetText(colID), "0");
    cell.SetName("Floor 12");
    EXPECT_EQ(cell.GetText(colID), "12");
    cell.SetName("Floor 13");
    cell.SetText(nullptr, colID, "100");
    EXPECT_EQ(cell.GetText(colID), "12");
    cell.SetText(nullptr, colID, "7");
    EXPECT_EQ(cell.GetText(colID), "7");
    history.Undo();
    EXPECT_EQ(cell.GetText(colID), "12");
}

TEST_F(FireCells, ANewOneGetsTheFirstFreeNameAndNumber) {
    Add<TFireCell>(project.Unit(), "Fire Cell 1");
    Add<TFireCell>(project.Unit(), "Attic").FireCellID = 2;
    Add<TFireCell>(project.Unit(), "Fire Cell 4");
    view.Choose(project.Unit(), "Fire Cell");
    EXPECT_TRUE(view.Events.contains("Edit Fire Cell 3"));
}

TEST_F(FireCells, ReadTheirFunctionTestFromADocument) {
    const std::pair<QByteArray, const char*> cases[] = {
        {"", "Local module timer (48h)"},
        {R"(DamperFunctionTest.Input="Yes")", "Modbus/Digital Input"},
        {R"(DamperFunctionTest.Weekdays="66" DamperFunctionTest.Time="0.35416666666665364")", "Tu/Su @08:30"},
        {R"(DamperFunctionTest.Weekdays="85")", "Mo/We/Fr/Su @12:00"},
    };
    for (const auto& [attributes, shown] : cases) {
        project.Open(Document(R"(<Component Type="FireCell" Name="Cell" )" + attributes + "/>"));
        Reopen();
        EXPECT_EQ(Named("Cell").GetText(colFunctionTest), shown);
    }
}

TEST_F(FireCells, RefuseDaysBeyondSunday) {
    TFireCell& cell = project.AddFireCell();
    for (const char* days : {"128", "255", "-1"}) {
        EXPECT_THROW(cell.SetPropertyText("DamperFunctionTest.Weekdays", days), EConvertError) << days;
    }
    cell.SetPropertyText("DamperFunctionTest.Weekdays", "127");
    EXPECT_EQ(cell.GetText(colFunctionTest), "Mo/Tu/We/Th/Fr/Sa/Su @12:00");

    // The image would read the eighth bit as a test started by an input, and refuses it. A document keeps it.
    project.Open(Document(R"(<Component Type="FireCell" Name="Cell" DamperFunctionTest.Weekdays="129"/>)"));
    EXPECT_EQ(Named<TFireCell>("Cell").DamperFunctionTest->Weekdays, 129);
}

TEST_F(FireCells, OneDialogSetsTheFunctionTestOfAllTickedCellsInOneStep) {
    project.Populate(3, 0, 0);
    const auto summaries = [&] {
        QStringList texts;
        for (const TFireCell* cell : project.Root().AllOfType<TFireCell>()) {
            texts += cell->GetText(colFunctionTest);
        }
        return texts;
    };
    const QStringList before = summaries();
    int dialogs = 0;
    host.OnEditFunctionTest = [&](TDamperFunctionTestChoice& choice) {
        ++dialogs;
        choice.Weekdays = 1;
        choice.Time = QTime(8, 30);
        return true;
    };
    view.Choose({&Named("Fire Cell 1"), &Named("Fire Cell 3")}, "Damper Function Test...");
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(summaries(), QStringList({"Mo @08:30", before[1], "Mo @08:30"}));
    history.Undo();

    host.OnEditFunctionTest = [](TDamperFunctionTestChoice& choice) {
        choice.SelectAll();
        choice.SetMode(TMode::LocalTimer);
        return true;
    };
    view.Choose(Named("Fire Cell 2"), "Damper Function Test...");
    EXPECT_EQ(summaries(), QStringList(3, "Local module timer (48h)"));
    history.Undo();
    EXPECT_EQ(summaries(), before);
}

TEST_F(FireCells, AScheduleWithoutDaysIsStartedByTheInput) {
    TFireCell& cell = project.AddFireCell();
    TDamperFunctionTestChoice choice(cell, {&cell});
    choice.Weekdays = 0;
    choice.Save();

    const TDamperFunctionTestChoice reopened(cell, {});
    EXPECT_EQ(reopened.GetMode(), TMode::Input);
    EXPECT_EQ(reopened.Weekdays, 85);
}

TEST_F(FireCells, DetectorsThatAreNotUsedAreHiddenButKept) {
    project.Populate(1, 1, 0);
    project.Control().SetIncludeDetectors(false);
    Reopen();
    EXPECT_EQ(Named("DM 1").ChildCount(nullptr), 2);
    project.Control().SetIncludeDetectors(true);
    EXPECT_EQ(Named("DM 1").ChildCount(nullptr), 3);
}

class Placeholders : public Project {
protected:
    Placeholders() { project.Populate(2, 0, 0); }

    TDNode& First() { return Named("Fire Cell 1"); }
    TDNode& Second() { return Named("Fire Cell 2"); }
    void Assign(const QString& name, const QString& type = "VU:BIX (2 Dampers)") {
        view.Choose(Named<TIDComponent>(name), type);
    }
};

TEST_F(Placeholders, TwoFillOneModuleAndAThirdStartsTheNext) {
    for (const char* name : {"A", "B", "C"}) {
        Add<TDamperID>(First(), name).SetDescription(QString("Door ") + name);
    }
    Assign("A");
    EXPECT_EQ(ChildNames(First()), QStringList({"DM 1", "B", "C"}));
    EXPECT_FALSE(Named("DM 1").Components()[1]->GetEnabled());
    Assign("B");
    Assign("C");
    history.Undo();
    EXPECT_EQ(ChildNames(First()), QStringList({"DM 1", "C"}));
    history.Redo();

    EXPECT_EQ(ChildNames(First()), QStringList({"DM 1", "DM 2"}));
    EXPECT_EQ(ChildNames(Named("DM 1")).first(2), QStringList({"A", "B"}));
    EXPECT_TRUE(Named<TDamper>("B").GetEnabled());
    EXPECT_EQ(Named<TDamper>("B").GetDescription(), "Door B");
}

TEST_F(Placeholders, AModuleIsReusedOnlyInItsCellAndForItsType) {
    Add<TDamperID>(First(), "A");
    for (const char* name : {"B", "C", "D"}) {
        Add<TDamperID>(Second(), name);
    }
    Assign("A");
    Assign("B");
    Assign("C", "VU:MOX (1 Damper)");
    Assign("D");
    EXPECT_EQ(ChildNames(Second()), QStringList({"DM 2", "DM 3", "DM 4"}));
}

TEST_F(Placeholders, AreDroppedOnlyOnTheirKindOfPartInTheirCell) {
    TDNode& placeholder = Add<TDamperID>(First(), "A");
    project.AddDamperModule(static_cast<TFireCell&>(Second()));
    TDNode& damper = Named("Damper 1");

    EXPECT_FALSE(Named("Detector 1").DropAllowed(nullptr, placeholder));
    EXPECT_TRUE(damper.DropAllowed(nullptr, placeholder));
    EXPECT_FALSE(placeholder.RemoveOnDrop(damper));
    damper.CustomDrop(placeholder);
    EXPECT_EQ(host.TakeLog(), QStringList{"Different Fire Cells not allowed for one module"});
    EXPECT_EQ(damper.GetName(), "Damper 1");
}

class Tables : public Project {
protected:
    std::string Export(const TExportSettings& settings) {
        EXPECT_TRUE(ExportTable(project.Root(), file, settings));
        return ReadFile(file).toStdString();
    }

    vumo::test::TempFolder folder;
    QString file = (folder / "list.txt").c_str();
};

TEST_F(Tables, ListDampersOrAllComponents) {
    TFireCell& cell = project.AddFireCell();
    project.AddDamperModule(cell, "MOX").SetAddress({61, 5});
    Named("DM 1").SetDescription("Vägg");
    Add<TDamperID>(cell, "X1").SetDescription(R"(6",round)");
    project.AddIOModule("LG1");

    EXPECT_EQ(Export({.Separator = CommaSeparator}), "\"Damper ID\",Description,\"Fire Cell\"\r\n"
                                                     "X1,\"6\"\",round\",\"Fire Cell 1\"\r\n"
                                                     "\"Damper 1\",\"Damper without regulation\",\"Fire Cell 1\"\r\n");
    EXPECT_EQ(Export({.Format = effComponents, .Header = false, .Quote = false}),
              "DM 1\tV\xE4gg\tFire Cell 1\t3\t8QX2-1:004\t61.5\r\n"
              "Damper 1\tDamper without regulation\tFire Cell 1\t1\tDM 1\t1\r\n"
              "Detector 1\tSmoke Detector\tFire Cell 1\t2\tDM 1\t1\r\n"
              "X1\t6\",round\tFire Cell 1\t1\t*** UNDEFINED ***\r\n"
              "VU:PELVA\tVUMO 4 DI/DO\t\t4\t8LG1\t59\r\n");
    EXPECT_EQ(host.Boxes, QStringList{"File list.txt exists. Overwrite?"});
}

TEST_F(Tables, AFileThatCannotBeWrittenOrReadIsReported) {
    EXPECT_FALSE(ExportTable(project.Root(), file + "/list.txt", {}));
    EXPECT_FALSE(LoadStringList(file, TabSeparator, false));
    ASSERT_EQ(host.Boxes, host.TakeLog());
    EXPECT_TRUE(host.Boxes.at(0).startsWith("Export failed."));
    EXPECT_EQ(host.Boxes.at(1), "Unable to open file " + file);
}

TEST(TableText, IsReadAsSpreadsheetsWriteIt) {
    const std::pair<QByteArray, TTableRows> cases[] = {
        {"a, b c ,\r\n\r\n  \nd", {{"a", "b c", ""}, {"d"}}},
        {R"( "x,""y""",z"q,"open, end)", {{R"(x,"y")", R"(z"q)", "open, end"}}},
        {"V\xE4gg \x80", {{"Vägg €"}}},
        {"\xEF\xBB\xBFV\xC3\xA4gg", {{"Vägg"}}},
        {QByteArray("\xFF\xFE\xE4\0,\0b\0", 8), {{"ä", "b"}}},
        {"", {}},
    };
    for (const auto& [bytes, rows] : cases) {
        EXPECT_EQ(ReadTable(bytes, CommaSeparator, false), rows);
    }
    EXPECT_EQ(ReadTable("ID\tText\n\tno ID\n", TabSeparator, true), (TTableRows{{"", "no ID"}}));
}

} // namespace
} // namespace vumo::editor::test
