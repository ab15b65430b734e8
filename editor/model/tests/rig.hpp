#pragma once

#include <QDateTime>
#include <functional>
#include <iosfwd>

#include "editor/model/context/context.hpp"
#include "editor/model/host.hpp"
#include "editor/model/views/features.hpp"
#include "editor/model/views/view.hpp"

/// Lets GoogleTest print Qt's texts.
void PrintTo(const QString& text, std::ostream* stream);
void PrintTo(const QByteArray& bytes, std::ostream* stream);

namespace vumo::editor::test {

/// The host for as long as it lives. It records what the model says and answers dialogs from its members.
class TRecordingHost : public THost {
public:
    TRecordingHost();
    ~TRecordingHost() override;

    TModelOptions Settings;
    TViewModes Rights{vmNormal, vmDetailed};
    bool Answer = true;
    QString SaveFileName;
    std::optional<TPicture> Picture;
    QDateTime Time{{2026, 1, 1}, {12, 0}};
    std::function<void(TDNode&)> OnShowProperties;
    std::function<bool(TDamperFunctionTestChoice&)> OnEditFunctionTest;

    std::vector<TLogEntry> Log;
    /// Every text shown in a box: messages, questions and shown log entries.
    QStringList Boxes;
    std::vector<int> PostedMessageIDs;
    std::chrono::milliseconds Paused{};

    /// The texts logged since the last call.
    QStringList TakeLog();

    const TModelOptions& Options() const override { return Settings; }
    TViewModes UserRights(const TDNode*) const override { return Rights; }
    void AddLogEntry(const TLogEntry& entry) override;
    void ClearLog() override { Log.clear(); }
    QDateTime Now() const override { return Time; }
    void Pause(std::chrono::milliseconds time) override { Paused += time; }
    void PostStoreMessage(int, int messageID) override { PostedMessageIDs.push_back(messageID); }
    void ShowMessage(const QString& text, const QString&, TBoxIcon) override { Boxes += text; }
    bool Ask(const QString& text, const QString&, TQuestionButtons) override;
    QString AskSaveFileName(const QString&, const QString&) override { return SaveFileName; }
    void ShowProperties(TDNode& node, TPropertyWindow) override { OnShowProperties(node); }
    bool EditFunctionTest(TDamperFunctionTestChoice& choice) override { return OnEditFunctionTest(choice); }
    std::optional<TPicture> DecodePicture(const QByteArray&) override { return Picture; }
};

/// A view without a window. It writes what it is asked to do into Events.
class TRecordingView : public IView {
public:
    explicit TRecordingView(TDNodeContext& context);
    ~TRecordingView() override;

    QStringList Events;

    /// Gives the node a row, unless it has one.
    TDCtrl& Show(TDNode& node);
    /// The captions of the node's context menu.
    QStringList Menu(TDNode& node);
    /// Selects the nodes, runs the menu entry with that caption, and then the deferred messages. Throws when the menu
    /// has no such entry.
    void Choose(const std::vector<TDNode*>& nodes, const QString& caption);
    void Choose(TDNode& node, const QString& caption) { Choose(std::vector{&node}, caption); }

    QString GetName() const override { return "RecordingView"; }
    void InitView(TDNode*) override {}
    void Reset() override { Events += "Reset"; }
    void BeginUpdate() override { Events += "BeginUpdate"; }
    void EndUpdate() override { Events += "EndUpdate"; }
    void PostSelect(TDNode& node, bool) override { Events += "Select " + node.GetName(); }
    void PostEditColumn(TDNode& node, int) override { Events += "Edit " + node.GetName(); }
    void PostExpand(TDNode& node) override { Events += "Expand " + node.GetName(); }
    TDCtrl* GetRootController() override { return nullptr; }
    TDCtrl* GetComponentController(const TDNode& node) override { return node.GetController(this); }
    std::vector<TDNode*> GetSelectedComponents() const override { return FSelection; }
    TDCtrl* GetSelectedController() const override;

private:
    TDNodeContext& FContext;
    std::vector<TDNode*> FSelection;
};

/// A whole document around the given elements.
QByteArray Document(const QByteArray& elements);
/// The names of the node's children.
QStringList ChildNames(const TDNode& node);

} // namespace vumo::editor::test
