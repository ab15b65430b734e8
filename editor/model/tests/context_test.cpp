#include "editor/model/support/errors.hpp"
#include "editor/model/tests/framework_fixture.hpp"

namespace vumo::editor::test {
namespace {

using Undo = Framework;

TEST_F(Undo, BringsADeletedTargetBackWithItsIDAndItsLinks) {
    TReference& reference = CreateNode<TReference>(Root());
    TDNode& branch = Add(Root(), "Branch");
    reference.SetTarget(&Add(branch, "Target"));
    const QString id = Named("Target").GetID();
    {
        const auto step = branch.BeginModify(true, "Delete");
        Named("Target").Free();
    }
    EXPECT_EQ(reference.GetTarget(), nullptr);

    history.Undo();
    history.Redo();
    EXPECT_EQ(reference.GetTarget(), nullptr);
    history.Undo();
    EXPECT_EQ(Named("Target").GetID(), id);
    EXPECT_EQ(reference.GetTarget(), &Named("Target"));
    EXPECT_EQ(host.TakeLog(), QStringList());
}

TEST_F(Undo, OlderStepsStillFindNodesWhoseIDsFilesLeaveOut) {
    Add<TAnonymous>(Root(), "").SetText(nullptr, colName, "Named");
    {
        const auto step = Root().BeginModify(true, "Add");
        Add(Root(), "Other");
    }
    history.Undo();
    history.Undo();
    EXPECT_EQ(ChildNames(Root()), QStringList{""});
}

TEST_F(Undo, RemovesALinkAgain) {
    TSample& sample = Add<TSample>(Root(), "Sample");
    int assignments = 0;
    sample.Link->OnSetTarget = [&] { ++assignments; };
    {
        const auto step = sample.BeginModify(false, "Link");
        sample.Link->SetTarget(&Root());
    }
    history.Undo();
    EXPECT_EQ(sample.Link->GetTarget(), nullptr);
    history.Redo();
    EXPECT_EQ(sample.Link->GetTarget(), &Root());
    EXPECT_EQ(assignments, 1);
}

TEST_F(Undo, OnlyAnOutermostBracketWithAChangeMakesAStep) {
    TDNode& leaf = Add(Root(), "Leaf");
    Root().BeginModify(true, "Nothing").EndModify();
    {
        const auto step = leaf.BeginModify(false, "Cancelled");
        leaf.Modification();
        leaf.ClearModifications();
    }
    EXPECT_FALSE(history.CanUndo());
    {
        const auto step = Root().BeginModify(true, "Outer");
        leaf.SetText(nullptr, colName, "Renamed");
        leaf.SetText(nullptr, colDescription, "Described");
        EXPECT_THROW(history.Undo(), EAssertionFailed);
    }
    host.Settings.Undo = false;
    leaf.SetText(nullptr, colName, "Unrecorded");
    EXPECT_EQ(history.ViewChanges(), QStringList{"Outer (" + Root().GetID() + ")"});
    EXPECT_THROW(history.EndModify(true, ""), EAssertionFailed);
}

TEST_F(Undo, ANewStepDropsThoseUndoneAndALimitDropsTheOldest) {
    for (const char* name : {"A", "B", "C"}) {
        Root().SetText(nullptr, colName, name);
    }
    history.Undo();
    history.Undo();
    EXPECT_EQ(Root().GetName(), "A");
    Root().SetText(nullptr, colDescription, "New");
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.ViewChanges().size(), 2);

    history.MaxMemoryUsage = 1;
    Root().SetText(nullptr, colName, "D");
    EXPECT_FALSE(history.CanUndo());
}

TEST_F(Undo, ADeferredDeletionBelongsToTheStepThatPostedIt) {
    Add(Root(), "Doomed");
    {
        const auto step = Root().BeginModify(true, "Delete");
        context.PostDelete(Named("Doomed"));
        context.PostDelete(Root());
    }
    EXPECT_EQ(Root().GetComponentCount(), 1);
    messages.ExecuteAll();
    EXPECT_EQ(Root().GetComponentCount(), 0);
    history.Undo();
    EXPECT_EQ(Root().GetComponentCount(), 1);
    history.Redo();
    EXPECT_EQ(Root().GetComponentCount(), 0);
}

class Updates : public Framework {
protected:
    Updates() {
        Open(R"(<Component Name="A"><Component Name="Inner"/></Component><Component Name="B"/>)");
        EventsAfterRun();
        host.PostedMessageIDs.clear();
    }

    QStringList EventsAfterRun() {
        messages.ExecuteAll();
        return std::exchange(view.Events, {});
    }

    TRecordingView view{context};
};

class TNoteMessage : public TDViewForceEndUpdateMessage {
public:
    using TDViewForceEndUpdateMessage::TDViewForceEndUpdateMessage;
    void Execute(TDNode&) override { static_cast<TRecordingView*>(View)->Events += DebugText; }
};

TEST_F(Updates, AreMergedWhileOneIsPending) {
    view.Show(Named("A"));
    Named("A").Invalidate(true);
    Named("A").Invalidate(false);
    Named("Inner").Invalidate(true);
    EXPECT_EQ(EventsAfterRun(), QStringList{"Rebuild A"});

    Named("A").Invalidate(false);
    messages.Clear();
    Named("A").Invalidate(false);
    EXPECT_EQ(EventsAfterRun(), QStringList{"Repaint A"});

    context.LoadingFile = true;
    Named("A").Invalidate(true);
    EXPECT_EQ(EventsAfterRun(), QStringList());
}

TEST_F(Updates, ReachTheNearestShownOwnerAndEveryLink) {
    TSample& holder = Add<TSample>(Root(), "Holder");
    holder.Link->SetTarget(&Named("Inner"));
    view.Show(holder);
    view.Show(Named("A"));
    EventsAfterRun();

    Named("Inner").SetName("Renamed");
    EXPECT_EQ(EventsAfterRun(), QStringList({"Repaint Holder", "Rebuild A"}));
}

TEST_F(Updates, AnEventRunsItsOwnMessageWithDrawingSuspendedWhileMoreWait) {
    view.Show(Named("A")).Invalidate(umCurrentView, false, {});
    view.Show(Named("B")).Invalidate(umCurrentView, false, {});
    ASSERT_EQ(host.PostedMessageIDs.size(), 2U);

    TDNodeContext::GetContextByIndex(context.Index())->GetMessageStore().ExecuteMessage(host.PostedMessageIDs[0]);
    EXPECT_EQ(std::exchange(view.Events, {}), QStringList({"BeginUpdate", "Repaint A", "EndUpdate"}));

    Named("A").PostMessage(std::make_unique<TNoteMessage>(&view, "Edit"));
    EXPECT_EQ(EventsAfterRun(), QStringList({"BeginUpdate", "Repaint B", "EndUpdate", "Edit"}));
}

TEST_F(Updates, AMessageWaitsForItsRowAndDiesWithItsNode) {
    Named("A").PostMessage(std::make_unique<TNoteMessage>(&view, "First"));
    Named("A").PostMessage(std::make_unique<TNoteMessage>(&view, "Second"));
    EXPECT_EQ(EventsAfterRun(), QStringList());
    view.Show(Named("A"));
    EXPECT_EQ(EventsAfterRun(), QStringList({"First", "Second"}));

    const TWeak<TDCtrl> row = &view.Show(Named("B"));
    Named("B").PostMessage(std::make_unique<TNoteMessage>(&view, "Too late"));
    Named("B").Free();
    EXPECT_FALSE(row);
    EXPECT_EQ(EventsAfterRun(), QStringList());
}

TEST_F(Updates, AnEventForAContextThatIsGoneFindsNoOther) {
    const int gone = TDNodeContext().Index();
    const TDNodeContext next;
    EXPECT_EQ(TDNodeContext::GetContextByIndex(gone), nullptr);
    EXPECT_EQ(host.TakeLog().size(), 0);
    EXPECT_EQ(TDNodeContext::GetContextByIndex(-1), nullptr);
    EXPECT_EQ(host.TakeLog().size(), 1);
}

} // namespace
} // namespace vumo::editor::test
