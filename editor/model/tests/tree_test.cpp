#include <QJsonDocument>

#include "editor/model/nodes/folder.hpp"
#include "editor/model/support/errors.hpp"
#include "editor/model/support/text/text.hpp"
#include "editor/model/tests/framework_fixture.hpp"
#include "editor/model/views/property_grid.hpp"
#include "tests/support/temp_folder.hpp"

namespace vumo::editor::test {
namespace {

using Tree = Framework;

TEST_F(Tree, IndexesFollowNodesFromTreeToTree) {
    TDNode& branch = Add(Root(), "Branch");
    const TWeak<TDNode> leaf = &Add(branch, "Leaf");
    const QString id = leaf->GetID();
    EXPECT_TRUE(IsNodeID(id));
    EXPECT_EQ(leaf->FindByID(branch.GetID()), nullptr);

    TNodePtr detached = branch.Extract();
    EXPECT_EQ(Root().FindByID(id), nullptr);
    EXPECT_EQ(Root().FindChildComponentByName("Leaf", eIncludeSelf), nullptr);
    EXPECT_EQ(detached->FindByID(id), leaf.Get());
    EXPECT_EQ(leaf->GetContext(), nullptr);

    Root().InsertComponent(std::move(detached));
    EXPECT_EQ(Root().FindChildComponentByName("LEAF", eIncludeSelf), leaf.Get());
    EXPECT_THROW(leaf->InsertComponent(branch), EAssertionFailed);
    EXPECT_THROW(branch.InsertComponent(branch), EAssertionFailed);

    branch.Free();
    EXPECT_FALSE(leaf);
    EXPECT_EQ(Root().FindByID(id), nullptr);
}

TEST_F(Tree, ATemporaryCopyNeitherShowsNorDisplacesItsOriginal) {
    TDNode& original = Add(Root(), "Original");
    TDNode& child = Add(original, "Child");
    TDNode& copy = original.Replicate(true, true);

    EXPECT_EQ(copy.GetID(), original.GetID());
    EXPECT_EQ(Root().AllOfType<TDNode>(eExcludeSelf), (std::vector{&original, &child}));
    EXPECT_EQ(Root().ChildCount(nullptr), 1);
    copy.Free();
    EXPECT_EQ(Root().FindByID(child.GetID()), &child);
}

TEST_F(Tree, NamesAreUniqueWithinAClassAndATree) {
    TDNode& first = Add(Root(), "Damper");
    TDNode& second = Add(Root(), "DAMPER");
    EXPECT_TRUE(first.CheckUniqueName("damper", &first));
    EXPECT_FALSE(second.CheckUniqueName("damper", &second));
    EXPECT_TRUE(Add<TFolder>(Root(), "").CheckUniqueName("damper", nullptr));
    EXPECT_TRUE(NewNode<TDNode>()->CheckUniqueName("damper", nullptr));

    EXPECT_EQ(first.GetUniqueName("Cell"), "Cell 1");
    first.SetName(first.GetUniqueName("Cell"));
    EXPECT_EQ(second.GetUniqueName("Cell"), "Cell 2");
    EXPECT_EQ(first.Replicate(false, false).GetName(), "Cell 1 - copy 1 2");
}

TEST_F(Tree, AShortestPathIsJustLongEnough) {
    Open(
        R"(<Component Name="A"><Component Name="M"><Component Name="X"/><Component Name="Only"/></Component></Component>
            <Component Name="A"><Component Name="N"><Component Name="X"/></Component></Component>
            <Component Name="B"><Component Name="O"><Component Name="X"/></Component></Component>)");

    EXPECT_EQ(Named("Only").GetShortestPath(1), "Only");
    EXPECT_EQ(Named("M").Components()[0]->GetShortestPath(1), "A.M.X");
    EXPECT_EQ(Named("O").Components()[0]->GetShortestPath(1), "O.X");
    EXPECT_EQ(Named("O").Components()[0]->GetShortestPath(3), "B.O.X");
    EXPECT_EQ(Named("Only").GetFullPath(), "Root.A.M.Only");
}

TEST_F(Tree, LocksComeFromOwnersAndAreLiftedByMaskOrOption) {
    Root().ChildLocks = {lkName, lkDelete};
    TDNode& leaf = Add(Add(Root(), "Branch"), "Leaf");
    leaf.Locks = {lkDrop};
    leaf.LocksMask = {lkDelete};

    EXPECT_EQ(leaf.GetActiveLocks(), (TLockKinds{lkName, lkDrop}));
    EXPECT_FALSE(leaf.SetTextAllowed(nullptr, colName));
    EXPECT_TRUE(leaf.SetTextAllowed(nullptr, colDescription));
    EXPECT_FALSE(leaf.SetTextAllowed(nullptr, colProduct));
    host.Settings.OverrideLocks = true;
    EXPECT_TRUE(leaf.SetTextAllowed(nullptr, colName));
}

TEST_F(Tree, ExclusionsHideChildrenByViewModeAlsoInsideFolders) {
    Root().Exclusions = {{&TDNode::Class(), {vmNormal}}};
    TFolder& folder = Add<TFolder>(Root(), "Folder");
    Add(Root(), "Hidden");
    Add(folder, "Hidden too");
    TRecordingView view(context);

    EXPECT_EQ(view.Show(Root()).GetChildren(), std::vector<TDNode*>{&folder});
    EXPECT_EQ(view.Show(folder).ChildCount(), 0);
    view.Show(Root()).SetDetails(true);
    EXPECT_EQ(view.Show(Root()).ChildCount(), 2);
    EXPECT_EQ(view.Show(folder).ChildCount(), 1);
}

TEST_F(Tree, AFolderOffersItsOwnersMenuAndActsAsItself) {
    TFolder& folder = Add<TFolder>(Add<TSample>(Root(), "Owner"), "Folder");
    TRecordingView view(context);
    EXPECT_EQ(view.Menu(folder), QStringList({"Sample", "Properties", "Help"}));

    view.Choose(folder, "Sample");
    EXPECT_EQ(ChildNames(folder), QStringList{"Sample 1"});
    EXPECT_EQ(history.NextUndoName(), "Added Sample 1");
    EXPECT_TRUE(view.Events.contains("Select Sample 1"));

    host.OnShowProperties = [](TDNode& node) { node.SetName("Edited"); };
    view.Choose(folder, "Properties");
    EXPECT_EQ(folder.GetName(), "Edited");
    history.Undo();
    EXPECT_EQ(ChildNames(Named("Owner")), QStringList{"Folder"});
}

TEST_F(Tree, SettingsAreInheritedListedAndValidated) {
    EXPECT_EQ(Root().ListProperties(), QStringList());
    EXPECT_EQ(Add<TSample>(Root(), "").ListProperties(), QStringList{"Numbers:Count\tCount\tNumbers\tHow many."});
    EXPECT_EQ(TSample::Class().FindPropertySetting("Name")->Category, "General");

    EXPECT_TRUE(TSample::Class().ValidateProperty("link.targetid"));
    EXPECT_FALSE(TSample::Class().ValidateProperty("Link.Nothing"));
    EXPECT_EQ(host.TakeLog(),
              QStringList({"Property 'Nothing' does not exist", "Property 'Link.Nothing' does not exist"}));
}

TEST_F(Tree, JsonIsWellFormedWithChildren) {
    Add(Root(), "One");
    Add<TSample>(Root(), "Two \"quoted\"\n");

    const QJsonDocument json = QJsonDocument::fromJson(Root().AsJSON().toUtf8());
    EXPECT_EQ(json["Components"][1]["Name"].toString(), "Two \"quoted\"\n");
    EXPECT_EQ(json["Components"][1]["Count"].toString(), "7");
}

TEST_F(Tree, GridRowsConvertTextsAndReportBadOnes) {
    TSample& sample = Add<TSample>(Root(), "Sample");
    const struct {
        const char* property;
        const char* typed;
        const char* shown;
        bool refused = false;
    } cases[] = {
        {"Count", "$1F", "31"},
        {"Count", "abc", "31", true},
        {"Ratio", "1.5", "1.5"},
        {"Ratio", "2,5", "1.5", true},
        {"Locks", "lkDrop,lkDelete", "[lkDelete,lkDrop]"},
        {"Locks", "lkWhat", "[lkDelete,lkDrop]", true},
        {"Quality", "QGOOD", "qGood"},
        {"Quality", "9", "qGood", true},
        {"Enabled", "false", "False"},
        {"When", "1899-12-30T08:30:00", "1899-12-30T08:30:00.000"},
    };
    for (const auto& [property, typed, shown, refused] : cases) {
        const auto row = NewNode<TPropertyNode>(sample, *TSample::Class().FindProperty(property));
        row->SetText(nullptr, gcValue, typed);
        EXPECT_EQ(row->GetText(gcValue), shown);
        EXPECT_EQ(std::exchange(host.Boxes, {}).size(), refused ? 1 : 0) << typed;
    }
}

TEST_F(Tree, APictureIsScaledMaskedAndStored) {
    const vumo::test::TempFolder folder;
    const QString file = folder.write("picture.bmp", "bytes").c_str();
    TNodeImage& image = Add<TSample>(Root(), "Sample").Image;
    EXPECT_FALSE(image.LoadFromFile(file));
    EXPECT_EQ(host.TakeLog(), QStringList{"Invalid picture"});
    EXPECT_EQ(Named("Sample").GetImageIndex(nullptr).Index, 5);

    host.Picture = TPicture{2, 2, {0xFF000001, 0xFF000002, 0xFFFF00FF, 0xFF000004}};
    ASSERT_TRUE(image.LoadFromFile(file));
    Reopen();

    const TNodeImage* stored = Named("Sample").GetImageIndex(nullptr).Picture;
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->GetIdentifier(), file);
    EXPECT_TRUE(stored->GetID().startsWith("_2F00"));
    const auto& pixels = stored->GetPicture().Pixels;
    EXPECT_EQ((std::vector{pixels.at(7), pixels.at(8), pixels.at(240), pixels.at(255)}),
              (std::vector<std::uint32_t>{0xFF000001, 0xFF000002, 0, 0xFF000004}));
}

} // namespace
} // namespace vumo::editor::test
