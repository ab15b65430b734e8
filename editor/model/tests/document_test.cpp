#include "editor/model/document/documents.hpp"
#include "editor/model/nodes/type_data_storage.hpp"
#include "editor/model/support/errors.hpp"
#include "editor/model/support/files.hpp"
#include "editor/model/tests/framework_fixture.hpp"
#include "platform/storage/files.hpp"
#include "tests/support/temp_folder.hpp"

namespace vumo::editor::test {
namespace {

using Documents = Framework;
using vumo::test::TempFolder;

TEST_F(Documents, HoldWhatDiffersFromANewNodeInAlphabeticalOrder) {
    Root().SetID("R");
    TSample& sample = Add<TSample>(Root(), "A & B");
    sample.SetID("S");
    sample.Count = -1;
    sample.Quality = qGood;
    sample.Lines = {"A=1", "B=2"};
    sample.Locks = {lkDrop, lkDelete};
    sample.Partner = &sample;
    sample.SetEnabled(false);
    sample.Link->SetTarget(&Add<TAnonymous>(Root(), "Unit"));
    CreateNode<TReference>(sample).SetTarget(&Root());

    const QByteArray document = Root().SaveToXmlStream();
    EXPECT_EQ(document, R"(<?xml version="1.0" encoding="UTF-8"?>
<VUMO>
  <File Version="0" />
  <Component ID="R" Name="Root">
    <Component Type="Sample" Count="-1" Enabled="No" ID="S" Lines="A=1&#13;&#10;B=2&#13;&#10;" Link="Unit" )"
                        R"(Locks="lkDelete,lkDrop" Name="A &amp; B" Partner="S" Quality="Fine">
      <Component Type="Reference" TargetID="R" />
    </Component>
    <Component Type="Anonymous" Name="Unit" />
  </Component>
</VUMO>
)");
    Reopen();
    EXPECT_EQ(Root().SaveToXmlStream(), document);
    EXPECT_EQ(Named<TSample>("A & B").Partner.Get(), &Named("A & B"));
    EXPECT_EQ(host.TakeLog(), QStringList());
}

TEST_F(Documents, HoldNoCharacterThatXmlForbids) {
    const QString name = QStringView(u"A\u0001B\u000BC\uFFFF\tD").toString() + QChar(0xD800) + QString::fromUtf8("E😀");
    Add<TSample>(Root(), name).Lines = {name};
    const QByteArray document = Root().SaveToXmlStream();
    EXPECT_TRUE(
        document.contains(QString::fromUtf8(R"(Lines="A?B?C?&#09;D?E😀&#13;&#10;" Name="A?B?C?&#09;D?E😀")").toUtf8()))
        << document.toStdString();
    Reopen();
    EXPECT_EQ(Root().SaveToXmlStream(), document);
}

TEST_F(Documents, SavingALoadedFileGivesTheSameBytes) {
    CreateNode<TTypeDataStorage>(Root());
    TDNode& branch = Add<TSample>(Root(), "Branch");
    branch.AfterLoad();
    Add(branch, "Leaf").SetExpanded(false);
    branch.SetExpanded(false);
    const TempFolder folder;
    const QString file = (folder / "first.qxp").c_str();
    Root().SaveToXmlFile(file);

    context.SetSystemRoot(NewNode<TDNode>());
    ASSERT_TRUE(Root().LoadFromXmlFile(file));
    EXPECT_EQ(Root().SaveToXmlStream().toStdString(), vumo::test::contents_of(file.toStdString()));
    EXPECT_TRUE(Root().SaveToXmlStream().contains("TSample=1"));
    EXPECT_THROW(Root().SaveToXmlFile(file + "/below-a-file"), EModelError);
}

TEST_F(Documents, WhatCannotBeReadIsLoggedAndTheRestIsKept) {
    Open(R"(<Component Type="sample" Locks="lkWhat" Count="many" Foreign="x" Name="Kept" Enabled="off">
              <Component Type="Gadget" Name="Lost"><Component/></Component> text <Other/>
              <Component Type="ReferenceDelegate"/>
              <Component Name="Child" ID=""/>
            </Component>)");

    EXPECT_EQ(
        host.TakeLog(),
        QStringList({"Invalid property element: lkWhat (Locks of TSample)", "Invalid value 'many' (Count of TSample)",
                     R"(Component "Lost" (Gadget) has an unknown type and was left out)",
                     R"(Component "" (ReferenceDelegate) has an unknown type and was left out)"}));
    EXPECT_EQ(ChildNames(Named("Kept")), QStringList{"Child"});
    EXPECT_EQ(Named<TSample>("Kept").Count, 7);
    EXPECT_FALSE(Named("Kept").GetEnabled());
    EXPECT_EQ(Named("Child").GetID().size(), 32);
}

TEST_F(Documents, EndlessNestingIsCutOff) {
    Open(QByteArray("<Component>").repeated(100'000) + QByteArray("</Component>").repeated(100'000));
    EXPECT_EQ(host.TakeLog(), QStringList{R"(Component "" () is nested too deeply and was left out)"});
}

TEST_F(Documents, ThatAreNoDocumentsFailWithTheirReason) {
    const std::pair<QByteArray, QStringList> cases[] = {
        {"<Other/>", {"Invalid or missing root element (VUMO) in XML root", "Assumption failed"}},
        {"<VUMO/>", {"Invalid or missing component element", "Assumption failed"}},
        {"", {"No document element found at offset 0"}},
        {Document(R"(<Component Type="X"/>)"), {R"(Component "" (X) has an unknown type and was left out)"}},
    };
    for (const auto& [document, log] : cases) {
        EXPECT_FALSE(Root().LoadFromXmlStream(document));
        EXPECT_EQ(host.TakeLog(), log);
    }
    EXPECT_FALSE(Root().LoadFromXmlStream("<VUMO><Component><Component Name='Cut off'/>"));
    EXPECT_EQ(Root().GetComponentCount(), 0);

    host.TakeLog();
    EXPECT_FALSE(Root().LoadFromXmlFile("/no/such/file"));
    EXPECT_EQ(host.TakeLog(), QStringList());
    EXPECT_FALSE(CreateFromXmlFile("/no/such/file"));
    EXPECT_EQ(host.Boxes.last(), "Error reading file /no/such/file");
}

TEST_F(Documents, AFileTooLargeToOpenIsRefusedByItsNameAndSize) {
    // One chosen by mistake would otherwise be read whole into memory.
    const TempFolder folder;
    const auto huge = folder.write("huge.qxp", Document(R"(<Component Name="Never read"/>)").toStdString());
    std::filesystem::resize_file(huge, 40'000'000);
    const auto refusal = huge.native() + " is too large to open: 40.0 MB, where at most 32.0 MB are read";

    EXPECT_FALSE(Root().LoadFromXmlFile(huge.c_str()));
    EXPECT_EQ(host.TakeLog(), QStringList{QString::fromStdString(refusal)});
    EXPECT_EQ(Root().GetComponentCount(), 0);
    EXPECT_THROW(ReadFile(huge.c_str()), EModelError);
}

TEST_F(Documents, KeepTheOtherLanguagesOfAnEditedText) {
    const QByteArray element = R"(<Component Name="english{$sve}svenska" Help="help{$sve}hjälp"/>)";
    Open(element);
    Named("english").SetText(nullptr, colName, "hej");
    history.Undo();
    history.Redo();
    EXPECT_EQ(Named("hej").Help, "help");
    EXPECT_TRUE(Root().SaveToXmlStream().contains(R"(Name="hej{$sve}svenska")"));

    host.Settings.LoadAllLanguageStrings = true;
    Reopen();
    EXPECT_EQ(Root().Components()[0]->Help, "help{$sve}hjälp");
}

const QByteArray LinkedModule = R"(<Component Type="Sample" ID="M" Link="P" Partner="P">
    <Component Type="Sample" ID="P"/><Component Type="Reference" TargetID="P"/></Component>)";

void ExpectLinksStayInside(TDNode& node) {
    auto& module = static_cast<TSample&>(node);
    TDNode* part = module.Components()[0].get();
    EXPECT_EQ(module.GetRootComponent().FindByID(part->GetID()), part);
    EXPECT_EQ(module.Link->GetTarget(), part);
    EXPECT_EQ(module.Partner.Get(), part);
    EXPECT_EQ(module.FindChildComponentByType<TReference>()->GetTarget(), part);
}

TEST_F(Documents, RepeatedIDsAreReplacedAndInnerLinksFollow) {
    Open(LinkedModule + LinkedModule + R"(<Component Type="Reference" TargetID="M"/>)");
    ExpectLinksStayInside(*Root().Components()[0]);
    ExpectLinksStayInside(*Root().Components()[1]);
    EXPECT_EQ(static_cast<TReference&>(*Root().Components()[2]).GetTarget(), Root().Components()[0].get());
}

TEST_F(Documents, AFileAddedAsAChildGetsFreshIDs) {
    const TempFolder folder;
    const QString file = folder.write("module.vuf", Document(LinkedModule).toStdString()).c_str();
    EXPECT_EQ(GetRootComponentInXmlFile(file), "TSample");
    EXPECT_EQ(Root().AddChildFromXmlFile(file, TReference::Class()), nullptr);

    ExpectLinksStayInside(*Root().AddChildFromXmlFile(file, TSample::Class()));
    ExpectLinksStayInside(*CreateFromXmlFile(file, Root()));
    EXPECT_EQ(Root().FindByID("M"), nullptr);
    EXPECT_TRUE(Root().Components()[0]->Components()[0]->EqualTo(*Root().Components()[1]->Components()[0], true));
}

TEST_F(Documents, ACopyLinksToItsOwnPartsAndStillToTheRest) {
    Open(LinkedModule);
    auto& original = static_cast<TSample&>(*Root().Components()[0]);
    CreateNode<TReference>(original).SetTarget(&Root());
    TDNode& copy = original.Replicate(true, false);
    ExpectLinksStayInside(copy);
    ExpectLinksStayInside(original);
    EXPECT_EQ(copy.AllOfType<TReference>().back()->GetTarget(), &Root());

    const auto& withoutParts = static_cast<TSample&>(original.Replicate(false, false));
    EXPECT_EQ(withoutParts.Partner.Get(), original.Components()[0].get());
    EXPECT_EQ(host.TakeLog(), QStringList());
}

TEST_F(Documents, AnUnknownTypeInAnAddedFileIsLogged) {
    const TempFolder folder;
    const QByteArray document = Document(R"(<Component Name="Kept"/><Component Type="Gadget" Name="Lost"/>)");
    Root().AddChildFromXmlFile(folder.write("module.vuf", document.toStdString()).c_str());
    EXPECT_EQ(ChildNames(Root()), QStringList{"Kept"});
    EXPECT_EQ(host.TakeLog(), QStringList{R"(Component "Lost" (Gadget) has an unknown type and was left out)"});
}

TEST_F(Documents, ANameLeadsToTheNodeThatHasItNow) {
    Open(R"(<Component Type="Reference" TargetID="Cell"/>)");
    const auto& reference = *Root().FindChildComponentByType<TReference>();
    TDNode& first = Add(Root(), "Cell");
    TDNode& second = Add(Root(), "Cell");
    EXPECT_EQ(reference.GetTarget(), &first);
    first.Free();
    EXPECT_EQ(reference.GetTarget(), &second);
}

TEST_F(Documents, ReferencesResolveByIDOrNameAndKeepWhatTheyCannotResolve) {
    Open(R"(<Component Type="Reference" TargetID="1"/><Component Type="Reference" TargetID="Cell"/>
            <Component Type="Reference" TargetID="Cell 9"/><Component Type="Reference" ID="Self" TargetID="Self"/>
            <Component Name="Cell" ID="1"/>)");
    Named("Cell").SetName("Renamed");
    const auto references = Root().AllOfType<TReference>();

    EXPECT_EQ(references[0]->GetText(colName), "Renamed");
    EXPECT_EQ(references[1]->GetText(colName), "Renamed");
    EXPECT_EQ(Root().SaveToXmlStream().count(R"(TargetID="1")"), 2);
    EXPECT_TRUE(Root().SaveToXmlStream().contains(R"(TargetID="Cell 9")"));
    EXPECT_EQ(host.TakeLog(), QStringList());
    EXPECT_EQ(references[2]->GetTarget(), nullptr);
    EXPECT_EQ(host.TakeLog(), QStringList{"Failed to locate reference Cell 9 in file "});
    EXPECT_EQ(references[3]->GetImageIndex(nullptr).Index, -1);
}

TEST_F(Documents, ALinkToANodeWithoutAStoredIDSurvivesANamesake) {
    Add(Root(), "Unit");
    CreateNode<TReference>(Root()).SetTarget(&Add<TAnonymous>(Root(), "Unit"));
    Reopen();
    EXPECT_TRUE(Root().FindChildComponentByType<TReference>()->GetTarget<TAnonymous>());
}

} // namespace
} // namespace vumo::editor::test
