#include <QDateTime>
#include <QFile>
#include <set>

#include "editor/model/classes/node_class.hpp"
#include "editor/model/classes/property_text.hpp"
#include "editor/model/data_folders.hpp"
#include "editor/model/nodes/folder.hpp"
#include "editor/model/points/functions.hpp"
#include "editor/model/points/local_points.hpp"
#include "editor/model/support/errors.hpp"
#include "editor/model/support/files.hpp"
#include "editor/model/tests/project_fixture.hpp"
#include "editor/model/views/property_grid.hpp"
#include "platform/settings/product_settings.hpp"
#include "platform/settings/registry.hpp"
#include "tests/support/must.hpp"
#include "tests/support/paths.hpp"

namespace vumo::editor::test {
namespace {

QStringList ErrorBits(const TDNode& root) {
    QStringList addresses;
    for (const TIO* point : root.AllOfType<TVUMO_CommunicationErrorInput>()) {
        addresses += point->IoAddress();
    }
    return addresses;
}

TEST_F(Project, ANewOneHasItsFunctionsItsCentralUnitAndTheLibrary) {
    EXPECT_EQ(project.Root().AllOfType<TFunction>().size(), 32U);
    EXPECT_EQ(project.Unit().GetName() + " " + project.Unit().GetText(colAddress), "VU:KORVEN 00:60");
    EXPECT_EQ(project.Unit().ProjectName(), "Haze Edit");
    EXPECT_EQ(project.Control().GetChildren(nullptr), std::vector<TDNode*>{&project.Unit()});
    EXPECT_EQ(view.Menu(project.Unit()),
              QStringList({"Fire Cell", "VU:PELVA (4x DI/DO)", "VU:DORANIO (64x DI/DO)", "VUMO 7 DO, 14 DI",
                           "VU:SAVIO (4x DI/DO, 4x Relays)", "Properties", "Help"}));
    EXPECT_EQ(view.Menu(project.AddFireCell()), QStringList({"VU:BIX (2 Dampers)", "VU:MOX (1 Damper)",
                                                             "Damper Function Test...", "Properties", "Help"}));
}

TEST_F(Project, EveryLibraryModuleFindsItsFunctionsAndSurvivesASave) {
    TFireCell& cell = project.AddFireCell();
    project.AddDamperModule(cell, "MOX");
    project.AddDamperModule(cell, "BIX");
    for (const char* type : {"LG1", "N45", "N27", "T03"}) {
        project.AddIOModule(type);
    }
    for (const TIO* point : cell.AllOfType<TIO>()) {
        EXPECT_TRUE(point->GetFunction());
    }
    EXPECT_EQ(ChildNames(Named("DM 2")).first(3), QStringList({"Damper 2", "Damper 3", "Detector 2"}));
    EXPECT_EQ(Named("Damper 3").Components()[0]->GetText(colAddress), "DI P32.11");

    const QByteArray saved = project.Root().SaveToXmlStream();
    Reopen();
    EXPECT_EQ(project.Root().SaveToXmlStream(), saved);
    EXPECT_EQ(saved.count("TypeDataStorage"), 1);
    EXPECT_TRUE(saved.contains("{$SVE}Spjällmodul för två spjäll"));
}

TEST_F(Project, ANameThatANewNodeWouldHaveKeepsBeingEmpty) {
    const auto firstFunction = [&] { return project.Root().FindChildComponentByType<TFunction>(); };
    project.Control().SetName("");
    firstFunction()->SetName("");
    Reopen();
    EXPECT_EQ(project.Control().GetName(), "");
    EXPECT_EQ(firstFunction()->GetName(), "");
}

TEST_F(Project, AFileFromTheWorkbenchOpensWithEveryLinkResolved) {
    ASSERT_TRUE(
        project.Open(ReadFile((vumo::test::source_folder() / "editor/model/tests/files/workbench.qxp").c_str())));

    EXPECT_EQ(project.Unit().Watchdog, 45);
    EXPECT_TRUE(project.Unit().Fire);
    EXPECT_EQ(Named("Fire Cell 1").GetText(colFunctionTest), "Mo/We/Fr/Su @12:00");
    const auto references = project.Root().AllOfType<TReference>();
    EXPECT_FALSE(references.empty());
    for (const TReference* reference : references) {
        EXPECT_TRUE(reference->GetTarget<TFireCell>());
    }
    for (const TIO* point : project.Root().AllOfType<TIO>()) {
        EXPECT_EQ(point->GetFunction() == nullptr, point->Action->GetTargetText().isEmpty());
    }
    // A module of several cells stands in each of them under one ID.
    for (TDNode* node : project.Root().AllOfType<TDNode>()) {
        EXPECT_EQ(project.Root().FindByID(node->GetID()), node);
    }
}

TEST_F(Project, TheLargestKeepsItsErrorBitsThroughUndoRedoAndReload) {
    project.PopulateLargest();
    const QStringList bits = ErrorBits(project.Root());
    EXPECT_EQ(std::set(bits.begin(), bits.end()).size(), 209U);
    {
        const auto step = project.Root().BeginModify(true, "Delete");
        Named("Fire Cell 7").Free();
    }
    for (int round = 0; round < 10; ++round) {
        history.Undo();
        history.Redo();
    }
    history.Undo();
    EXPECT_EQ(ErrorBits(project.Root()), bits);
    Reopen();
    EXPECT_EQ(ErrorBits(project.Root()), bits);
}

TEST_F(Project, AFunctionAddedToTheListTakesAFreeName) {
    TDNode& functions = *project.Root().FindChildComponentByType<TFunctions>();
    for (const char* added : {"Get Bit", "Set Bit", "Get Bit", "Get Bit"}) {
        view.Choose(functions, added);
    }
    EXPECT_EQ(ChildNames(functions).mid(32), QStringList({"Get Bit ", "Set Bit ", "Get Bit 1", "Get Bit 2"}));
    Reopen();
}

TEST_F(Project, AFunctionInAFolderOfTheListTakesANameThatNoFunctionOfTheListHas) {
    host.Settings.Folders = true;
    TDNode& functions = *project.Root().FindChildComponentByType<TFunctions>();
    view.Choose(functions, "New Folder");
    TDNode& folder = *functions.Components().back();
    view.Choose(functions, "Get Bit");
    TDNode& listed = *functions.Components().back();
    view.Choose(folder, "Get Bit");
    EXPECT_EQ(listed.GetName() + ", " + ChildNames(folder).join(", "), "Get Bit , Get Bit 1");

    // Points find their function by name anywhere below the list.
    Add<TVUMO_InputBit>(project.Root(), "Window Contact").Action->SetTarget(&listed);
    Reopen();
    EXPECT_EQ(Named<TVUMO_InputBit>("Window Contact").GetFunction()->GetOwner()->ClassName(), "TFunctions");
}

TEST_F(Project, TheUserGivesAChildOfTheFunctionListNoNameThatAnotherHas) {
    TDNode& functions = *project.Root().FindChildComponentByType<TFunctions>();
    TDNode& standby = Named("Standby Output", &functions);
    TDNode& doors = Add<TFolder>(functions, "Doors");
    const TrtProperty& name = *TDNode::Class().FindProperty("Name");
    const auto inPlace = [](TDNode& node, const QString& text) { node.SetText(nullptr, colName, text); };
    const auto inInspector = [&](TDNode& node, const QString& text) {
        EXPECT_THROW(PropertyFromDisplayText(node, name, text), EConvertError);
    };
    TDNode& inFolder = Add<TGetBit>(Add<TFolder>(functions, "Windows"), "Window Open");
    const std::pair<TDNode*, QString> takenNames[] = {{&standby, "FIRE ALARM INPUT"},
                                                      {&standby, "doors"},
                                                      {&doors, "standby output"},
                                                      {&standby, "window open"},
                                                      {&inFolder, "Standby output"}};
    for (const auto& rename : {std::function(inPlace), std::function(inInspector)}) {
        for (const auto& [node, taken] : takenNames) {
            rename(*node, taken);
            EXPECT_EQ(host.TakeLog(), QStringList{"Identical names not allowed (" + taken + ")"});
        }
    }
    EXPECT_EQ(host.Boxes.size(), std::size(takenNames));
    EXPECT_EQ(standby.GetName() + ", " + doors.GetName(), "Standby Output, Doors");

    inPlace(standby, "Standby Output 2");
    PropertyFromDisplayText(doors, name, "DOORS");
    EXPECT_EQ(standby.GetName() + ", " + doors.GetName(), "Standby Output 2, DOORS");
    Reopen();
}

TEST_F(Project, TheUserGivesNoFunctionAnEmptyNameSinceItsPointsWouldLoseIt) {
    TDNode& functions = *project.Root().FindChildComponentByType<TFunctions>();
    TDNode& standby = Named("Standby Output", &functions);
    TDNode& inFolder = Add<TSetBit>(Add<TFolder>(functions, "Windows"), "Window Closed");
    for (TDNode* function : {&standby, &inFolder}) {
        Add<TVUMO_OutputBit>(project.Root(), function->GetName() + " Point").Action->SetTarget(function);
        function->SetText(nullptr, colName, "");
        EXPECT_THROW(PropertyFromDisplayText(*function, *TDNode::Class().FindProperty("Name"), ""), EConvertError);
        EXPECT_EQ(host.TakeLog(), QStringList(2, "A function needs a name"));
    }
    // An empty folder name takes nothing from a point.
    Named("Windows").SetText(nullptr, colName, "");
    Reopen();
    for (const QString name : {"Standby Output", "Window Closed"}) {
        EXPECT_EQ(Named<TVUMO_OutputBit>(name + " Point").GetFunction(), &Named<TFunction>(name));
    }
}

TEST_F(Project, DuplicateFunctionNamesAreReportedOnce) {
    SaveFile(GetAppFolder() + "twins.vuf", Document(R"(<Component Type="Functions">
        <Component Type="GetBit" Name="A"/><Component Type="SetBit" Name="a"/><Component Type="GetBit" Name="A"/>
        </Component>)"));
    const auto other = NewNode<TSmokeControlProject>();
    EXPECT_FALSE(other->LoadNewProject({"twins.vuf", "missing.vuf", "vr2.vuf"}));
    EXPECT_EQ(other->FindChildComponentByType<TVR2>(), nullptr);
    EXPECT_EQ(host.TakeLog(), QStringList{R"(Error in functions file "twins.vuf": Identical names not allowed (a))"});
}

TEST_F(Project, OnlyNewerShippedFilesReplaceTheUsers) {
    const auto replace = [](const QString& fileName, int year) {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.setFileTime(QDate(year, 1, 1).startOfDay(), QFileDevice::FileModificationTime);
    };
    replace(GetModulesFolder() + "BIX.vuf", 2000);
    replace(GetModulesFolder() + "MOX.vuf", 2200);
    CopyNewerModuleFiles();

    // The library notices that the user's file has changed, and says once what is wrong with it.
    EXPECT_EQ(TFireCell::GetModuleTypes(), QStringList{"8QX2:004=" + GetModulesFolder() + "BIX.vuf"});
    EXPECT_EQ(host.TakeLog().last(), "Error reading file " + GetModulesFolder() + "MOX.vuf");
    EXPECT_EQ(TFireCell::GetModuleTypes().size(), 1);
}

TEST_F(Project, ANameIsCutToWhatTheUnitsFieldHoldsAndBetweenCharacters) {
    // An emoji, as any character beyond the first plane, is two code units of a text, and the unit's field holds a
    // code unit a character: one that does not fit whole is left out, rather than kept where the unit keeps half.
    const QString fourteen(14, u'x');
    for (const auto& [name, kept] : {std::pair{fourteen + "x🔥y", fourteen + "x"},
                                     {fourteen + "🔥y", fourteen + "🔥"},
                                     {fourteen + "xx🔥", fourteen + "xx"},
                                     {QString("🔥🔥"), QString("🔥🔥")}}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(CutToUnitName(name), kept);
        project.Control().SetName(name);
        EXPECT_EQ(project.Control().GetName(), kept);
    }
}

using CentralUnit = Project;

TEST_F(CentralUnit, WritesTrueAndFalseAndAlwaysItsPinAndWatchdog) {
    project.Unit().Night = true;
    project.Unit().Simulation = true;
    project.Unit().SetName("A name of more than sixteen characters");
    project.Unit().SetAddress({61, 5});
    const QByteArray saved = project.Unit().SaveToXmlStream({.IncludeSubComponents = false});

    for (const char* attribute : {R"(Night="True")", R"(Simulation="Simulation")", R"(PinCode="7392")",
                                  R"(Watchdog="30")", R"(StationAddress="60")", R"(Name="A name of more t")"}) {
        EXPECT_TRUE(saved.contains(attribute)) << attribute;
    }
    for (const char* attribute : {" ID=", "GroupAddress", "MaxFireCells"}) {
        EXPECT_FALSE(saved.contains(attribute)) << attribute;
    }
}

TEST_F(CentralUnit, ThePinIsFourHexDigits) {
    TVR2& unit = project.Unit();
    unit.SetPinCode("1a2F");
    EXPECT_EQ(unit.GetPinCodeBCD(), 0x1A2F);
    unit.SetPinCodeBCD(0x0042);
    for (const char* refused : {"123", "12345", "12g4"}) {
        EXPECT_THROW(unit.SetPinCode(refused), EConvertError);
    }
    EXPECT_EQ(unit.GetPinCode(), "0042");
}

TEST_F(CentralUnit, TimesInTheImageAreRefusedBeyondOneWord) {
    for (TDNode* node : std::initializer_list<TDNode*>{&project.Unit(), &project.Control()}) {
        const QString property = node->Is<TVR2>() ? "Watchdog" : "Interval";
        for (const char* refused : {"-1", "65536"}) {
            EXPECT_THROW(node->SetPropertyText(property, refused), EConvertError) << refused;
        }
        node->SetPropertyText(property, "65535");
        EXPECT_EQ(PropertyToText(*node, *node->ClassType().FindProperty(property.toStdString())), "65535");
    }
}

TEST_F(CentralUnit, TheSettingGivesThePinOfANewProjectButNotOfAnOpenedOne) {
    const platform::RegistryKey settings(platform::RegistryRoot::User, platform::product_settings_key);
    vumo::test::must(settings.write("DefaultPin", "1111"));
    EXPECT_EQ(TSampleProject().Unit().GetPinCode(), "1111");
    project.Open(Document(R"(<Component Type="SmokeControlProject"><Component Type="QX_VR2"/></Component>)"));
    EXPECT_EQ(project.Unit().GetPinCode(), "7392");
}

TEST_F(CentralUnit, FindsTheLastModuleWithAnAddress) {
    TFireCell& cell = project.AddFireCell();
    TIOModule& last = project.AddIOModule("LG1");
    TDamperModule& first = project.AddDamperModule(cell);
    EXPECT_EQ(project.Unit().FindModule(0, 60), &project.Unit());
    EXPECT_EQ(project.Unit().FindModule(0, 1), &first);

    first.SetAddress(last.GetAddress());
    EXPECT_EQ(project.Unit().FindModule(0, 1), nullptr);
    EXPECT_EQ(project.Unit().FindModule(0, 59), &last);
    EXPECT_EQ(project.Unit().FindModule(0, 59 + 256), nullptr);
}

using Modules = Project;

TEST_F(Modules, AreNumberedByKindAndNeverGivenATakenAddress) {
    project.Populate(1, 200, 0);
    const auto dampers = project.Root().AllOfType<TDamperModule>();
    for (const auto& [index, address] : {std::pair{0, "00:01"}, {49, "00:50"}, {50, "61:01"}, {199, "63:50"}}) {
        EXPECT_EQ(dampers[index]->IoAddress(), address);
    }
    dampers[60]->Free();
    EXPECT_EQ(project.AddDamperModule(Named<TFireCell>("Fire Cell 1")).IoAddress(), "61:11");

    for (int station = 59; station > 50; --station) {
        EXPECT_EQ(project.AddIOModule("LG1").GetAddress(), (TModuleAddress{0, station}));
    }
    dampers[6]->Free();
    EXPECT_EQ(project.AddIOModule("LG1").IoAddress(), "00:07");
}

TEST_F(Modules, TakeATypedAddressOnlyWhenItIsValid) {
    TIOModule& module = project.AddIOModule("LG1");
    const struct {
        TDNode& node;
        const char* typed;
        const char* shown;
        QStringList log = {};
    } cases[] = {
        {module, "61 5", "61:05"},
        {module, "7", "00:07"},
        {module, "60:5", "00:07", {"Invalid Group Address. Allowed values are 0, 61, 62, 63."}},
        {module, "0:60", "00:07", {"Invalid Module Address. Allowed values are 1..59."}},
        {module, "x", "00:07", {"'x' is not a valid integer value"}},
        {project.Unit(), "0.60", "00:60"},
        {project.Unit(), "5", "00:60", {"Invalid Module Address for VR2. Only 60 is allowed."}},
    };
    for (const auto& [node, typed, shown, log] : cases) {
        node.SetText(nullptr, colAddress, typed);
        EXPECT_EQ(node.GetText(colAddress), shown);
        EXPECT_EQ(host.TakeLog(), log);
    }
    history.Undo();
    history.Undo();
    EXPECT_EQ(module.IoAddress(), "61:05");
}

TEST_F(Modules, KeepTheLocksOfTheirPartsThatTheDocumentHolds) {
    TIOModule& unlocked = project.AddIOModule("LG1");
    TDamperModule& fewerLocks = project.AddDamperModule(project.AddFireCell(), "MOX");
    project.AddIOModule("N45").SetName("Locked");
    ASSERT_TRUE(unlocked.ChildLocks.Contains(lkDelete) && fewerLocks.ChildLocks.Contains(lkDelete));
    unlocked.SetName("Unlocked");
    unlocked.ChildLocks = {};
    fewerLocks.SetName("Fewer locks");
    fewerLocks.ChildLocks = {lkPosition};
    const QByteArray saved = project.Root().SaveToXmlStream();

    Reopen();

    EXPECT_EQ(Named("Unlocked").ChildLocks, TLockKinds{});
    EXPECT_EQ(Named("Fewer locks").ChildLocks, TLockKinds{lkPosition});
    EXPECT_TRUE(Named("Locked").ChildLocks.Contains(lkDelete));
    EXPECT_EQ(project.Root().SaveToXmlStream(), saved);
}

TEST_F(Modules, ProductAndDescriptionHaveColumnsOfTheirOwn) {
    TIOModule& module = project.AddIOModule("LG1");
    EXPECT_EQ(module.GetText(colProduct), "VU:PELVA");
    EXPECT_FALSE(module.SetTextAllowed(nullptr, colProduct));
    for (const auto& [hint, shown] :
         {std::pair{" VU:X (12-34) ", "VU:X"}, {"VU:X (12) new", "VU:X (12) new"}, {"VU:X )(", "VU:X )("}}) {
        module.SetHint(hint);
        EXPECT_EQ(module.GetText(colProduct), shown) << hint;
    }

    module.SetText(nullptr, colDescription, "Attic");
    module.SetText(nullptr, colProduct, "8XYZ");
    EXPECT_EQ(module.GetDescription() + " " + module.GetText(colArticle), "Attic 8XYZ");
}

TEST_F(Modules, ASavedModuleHasNoStationAndIsAddedWithItsOwnErrorBit) {
    TIOModule& module = project.AddIOModule("LG1");
    module.SetHint("Mine");
    host.SaveFileName = GetIOModulesFolder() + "LG1.vuf";
    TNodeAction save{"SaveToFile"};
    host.Answer = false;
    module.PerformAction(save);
    EXPECT_EQ(host.Boxes, QStringList{"File LG1.vuf already exists. Overwrite?"});
    EXPECT_FALSE(view.Menu(project.Unit()).contains("Mine"));

    host.Answer = true;
    module.PerformAction(save);
    view.Choose(project.Unit(), "Mine");
    EXPECT_EQ(module.IoAddress(), "00:59");
    EXPECT_EQ(project.Unit().Components().back()->GetText(colAddress), "00:58");
    module.Replicate(true, false);
    EXPECT_EQ(ErrorBits(project.Root()), QStringList({"VU:KORVEN.P128.1", "VU:KORVEN.P128.2", "VU:KORVEN.P128.3"}));
}

} // namespace
} // namespace vumo::editor::test
