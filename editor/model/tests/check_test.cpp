#include <QFile>

#include "editor/model/tests/compiler_fixture.hpp"

namespace vumo::editor::test {
namespace {

using testing::ElementsAre;

class ProjectCheck : public Compiler {
protected:
    /// "W5 text" for a warning with the number 5. The opening line is left out.
    QStringList Findings() const {
        QStringList findings;
        for (const TLogEntry& entry : host.Log) {
            findings += QString("%1%2 ").arg("-IWES"[entry.LogType]).arg(entry.MsgNumber) + entry.Msg;
        }
        return findings.mid(1);
    }

    TFireCell& AddSoundCell() {
        TFireCell& cell = project.AddFireCell();
        AddDampers(cell);
        return cell;
    }
};

TEST_F(ProjectCheck, ASoundProjectGetsItsCountsAndItsFiles) {
    AddSoundCell();
    project.AddIOModule("LG1");
    Generate();
    AddLogMessage({}, ltError, 0, "From before");

    EXPECT_TRUE(Check());

    EXPECT_EQ(checkWindow.Lines, QStringList({"",
                                              R"(--- Checking project "Haze Edit" (Site.qxp) ---)",
                                              "",
                                              "1 fire cell(s)",
                                              "2 VUMO module(s)",
                                              "1 fire fell(s)",
                                              "1 damper module(s)",
                                              "2 damper(s)",
                                              "0 damper ID(s)",
                                              "1 detector(s)",
                                              "0 detector ID(s)",
                                              "1 I/O module(s)",
                                              "0 data module(s)",
                                              "",
                                              messages.value(0),
                                              "",
                                              "Configuration file " + File(".cfg") + " created",
                                              "List file " + File(".lst") + " created",
                                              "",
                                              "--- Result 0 warning(s), 0 error(s) ---"}));
    EXPECT_THAT(Findings(), ElementsAre("I4 --- Result 0 warning(s), 0 error(s) ---"));
    EXPECT_EQ(checkWindow.ProjectFileName, File(".qxp"));
    EXPECT_EQ(ReadFile(File(".cfg")), image.ParameterScript());
}

TEST_F(ProjectCheck, WarningsDoNotFailIt) {
    TFireCell& hall = AddSoundCell();
    TFireCell& attic = project.AddFireCell();
    TFireCell& cellar = AddSoundCell();
    hall.SetName("Hall");
    attic.SetName("Attic");
    cellar.SetName("HALL");
    hall.FireCellID = 7;
    attic.FireCellID = 7;
    const auto modules = unit.AllOfType<TDamperModule>();
    modules[0]->SetName("Upper");
    modules[1]->SetName("Lower");
    modules[1]->SetAddress(modules[0]->GetAddress());
    // A damper that is not in use has no say in names, but it is a damper.
    for (TDamper* damper : cellar.AllOfType<TDamper>()) {
        damper->SetName(hall.FindChildComponentByType<TDamper>()->GetName());
        damper->SetEnabled(false);
    }
    Named<TFunction>("Standby Output").SetName("Door (East)");
    Wire(Bit(project.AddIOModule("N45"), "OUT7"), "Door (East)");

    EXPECT_TRUE(Check());

    EXPECT_THAT(Findings(),
                ElementsAre(R"(W5 Duplicate names: "VU:KORVEN.Hall")", R"(W5 Duplicate names: "VU:KORVEN.HALL")",
                            R"(W4 Duplicate VUMO addresses: "Upper")", R"(W4 Duplicate VUMO addresses: "Lower")",
                            R"(E4 Duplicate fire cell IDs: "Hall": ID = 7)",
                            R"(E4 Duplicate fire cell IDs: "Attic": ID = 7)",
                            R"(W1 No fire alarm input or enabled detector in fire cell "Attic")",
                            R"(W1 No damper in fire cell "Attic")",
                            R"x(W0 (W) No source found for I/O signal "Door (East)" (Door (East)))x",
                            "W3 --- Result 9 warning(s), 0 error(s) ---"));
    EXPECT_TRUE(checkWindow.Lines.contains("2 damper(s)"));
}

TEST_F(ProjectCheck, WithoutDetectorsACellNeedsAnInput) {
    Wire(Bit(unit, "IN1"), "Fire Alarm Input", {&AddSoundCell()});
    AddSoundCell();
    project.Control().SetIncludeDetectors(false);

    EXPECT_TRUE(Check());

    EXPECT_THAT(Findings(), ElementsAre(R"(W1 No fire alarm input for fire cell "Fire Cell 2")", testing::_));
}

TEST_F(ProjectCheck, NoCellsAndNoCentralUnitAreErrors) {
    project.Control().ErrorNoFireCells = false;
    EXPECT_TRUE(Check());

    project.Control().ErrorNoFireCells = true;
    unit.Free();
    EXPECT_FALSE(Check());

    EXPECT_THAT(Findings(), ElementsAre("E1 No fire cells", "E14 No output file created",
                                        "E15 --- Result 0 warning(s), 2 error(s) ---"));
    EXPECT_FALSE(QFile::exists(File(".cfg")));
    EXPECT_EQ(DescribeUnitChecksum(project.Root()), "Could not find Central Unit in project!");
}

TEST_F(ProjectCheck, TwoHundredDamperModulesAreTheMost) {
    project.Populate(1, 200, 0);
    EXPECT_TRUE(Check());

    AddSoundCell();
    EXPECT_FALSE(Check());
    EXPECT_TRUE(Findings().contains("E3 Max 200 damper modules allowed"));
}

TEST_F(ProjectCheck, AnImageFileThatCannotBeWrittenFailsItAndAListingIsAWarning) {
    AddSoundCell();
    ASSERT_TRUE(Check());
    const QStringList imageCreated{"Configuration file " + File(".cfg") + " created"};
    const std::tuple<QString, bool, QString> cases[] = {
        {".cfg", false, "E16 (E) "}, {".bin", false, "E16 (E) "}, {".lst", true, "W16 (W) "}};
    for (const auto& [extension, passes, finding] : cases) {
        SCOPED_TRACE(extension.toStdString());
        const QString file = File(extension);
        QFile::setPermissions(file, QFile::ReadOwner);

        EXPECT_EQ(Check(), passes);

        EXPECT_TRUE(Findings().first().startsWith(finding) && Findings().first().contains(file));
        // Only what was written is said to be created.
        EXPECT_EQ(checkWindow.Lines.filter(" created"), passes ? imageCreated : QStringList());
        QFile::remove(file);
    }

    host.Settings.ListFile = false;
    EXPECT_TRUE(Check());
    EXPECT_EQ(checkWindow.Lines.filter(" created"), imageCreated);
}

} // namespace
} // namespace vumo::editor::test
