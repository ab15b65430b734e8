#pragma once

#include <QEvent>

#include "editor/ui/app/options.hpp"

class QWidget;

namespace vumo::editor {

/// Posted to the main window when a context's message store has work to do.
class TStoreMessageEvent : public QEvent {
public:
    static constexpr auto Id = static_cast<Type>(34488);

    TStoreMessageEvent(int contextIndex, int messageID)
        : QEvent(Id), FContextIndex(contextIndex), FMessageID(messageID) {}

    /// Does nothing when the context is gone.
    void Execute() const;

private:
    int FContextIndex;
    int FMessageID;
};

/// Gives the model the editor's options, log and windows for as long as it lives. The main window has the only one.
class TEditorHost : public THost {
public:
    explicit TEditorHost(QWidget& form);
    ~TEditorHost() override;

    TEditorHost(const TEditorHost&) = delete;
    TEditorHost& operator=(const TEditorHost&) = delete;

    const TModelOptions& Options() const override { return *FOptions; }
    TViewModes UserRights(const TDNode* node) const override { return FOptions->UserRights(node); }
    void AddLogEntry(const TLogEntry& entry) override;
    void ClearLog() override;
    void PostStoreMessage(int contextIndex, int messageID) override;
    void ShowMessage(const QString& text, const QString& caption, TBoxIcon icon) override;
    bool Ask(const QString& text, const QString& caption, TQuestionButtons buttons) override;
    QString AskSaveFileName(const QString& proposedPath, const QString& extension) override;
    void ShowProperties(TDNode& node, TPropertyWindow window) override;
    bool EditFunctionTest(TDamperFunctionTestChoice& choice) override;
    bool OpenUserManual(const QString& bookmark) override;
    std::optional<TPicture> DecodePicture(const QByteArray& file) override;

    /// The main window's context.
    TDNodeContext* CurrentContext = nullptr;

private:
    friend QWidget* MainWindow();
    friend TOptions& ProgramOptions();

    QWidget& FForm;
    TOwned<TOptions> FOptions;
};

/// The owner of dialogs. Null before there is a main window.
QWidget* MainWindow();
/// Throws while there is no main window.
TOptions& ProgramOptions();
/// Null while there is no main window.
TDNodeContext* CurrentContext();

} // namespace vumo::editor
