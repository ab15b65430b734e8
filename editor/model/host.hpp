#pragma once

#include <QString>
#include <chrono>
#include <cstdint>
#include <exception>
#include <optional>
#include <vector>

#include "editor/model/support/value_types.hpp"

class QDateTime;

namespace vumo::editor {

class TDNode;
class TDamperFunctionTestChoice;

/// The program options that the model reads. The options node can derive from this and publish its members.
struct TModelOptions {
    bool Undo = true;
    bool LoadAllLanguageStrings = false;
    bool OverrideLocks = false;
    bool Folders = false;
    bool ArrangePropertiesByCategory = true;
    bool CompleteBooleanEvaluation = false;
    THexDec ParameterNumbers = THexDec::Decimal;
    bool ShowParameterDetails = true;
    bool AllocateIntermediateData = true;
    bool UpdateAllIO = false;
    bool ListFile = true;
    bool ShowAllTypes = false;
    QString ProjectFolder;
    QString ApplicationTitle = "VUMO Haze Editor";
};

struct TLogEntry {
    /// The node concerned; may be empty.
    QString ID;
    TLogType LogType = ltNone;
    int MsgNumber = 0;
    QString Msg;
    /// Also show the text in a message box.
    bool Show = false;
    QString Details;
};

/// Rows from the top, as 0xAARRGGBB.
struct TPicture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;
};

enum class TBoxIcon { None, Warning, Error };
enum class TQuestionButtons { OkCancel, YesNo };
enum class TPropertyWindow { Inspector, Grid, List };

/// What the model needs of the program around it. This base class is a program without windows: it has the default
/// options, logs to standard error and declines every dialog. Dialogs are modal, and all is called on the GUI thread.
class THost {
public:
    virtual ~THost() = default;

    virtual const TModelOptions& Options() const;
    virtual TViewModes UserRights(const TDNode* node) const;
    virtual void AddLogEntry(const TLogEntry& entry);
    virtual void ClearLog() {}

    /// The local date and time.
    virtual QDateTime Now() const;
    /// Blocks for that long.
    virtual void Pause(std::chrono::milliseconds time);

    /// Arranges for the event loop to call ExecuteMessage(messageID) on the message store of
    /// TDNodeContext::GetContextByIndex(contextIndex).
    virtual void PostStoreMessage(int /*contextIndex*/, int /*messageID*/) {}

    /// An empty caption stands for the program's title.
    virtual void ShowMessage(const QString& /*text*/, const QString& /*caption*/, TBoxIcon) {}
    /// True for OK or Yes.
    virtual bool Ask(const QString& /*text*/, const QString& /*caption*/, TQuestionButtons) { return false; }
    /// A save dialog that does not itself ask before overwriting. Empty when cancelled.
    virtual QString AskSaveFileName(const QString& /*proposedPath*/, const QString& /*extension*/) { return {}; }
    virtual void ShowProperties(TDNode&, TPropertyWindow) {}
    /// Lets the user edit the choice. True for "Save".
    virtual bool EditFunctionTest(TDamperFunctionTestChoice&) { return false; }
    /// False when no reader could be started.
    virtual bool OpenUserManual(const QString& /*bookmark*/) { return false; }
    virtual std::optional<TPicture> DecodePicture(const QByteArray& /*file*/) { return std::nullopt; }
};

THost& Host();
/// The host stays the caller's. Null brings back the windowless one.
void SetHost(THost* host);

inline const TModelOptions& Options() {
    return Host().Options();
}

/// Returns `msg`.
QString AddLogMessage(const QString& id, TLogType logType, int msgNumber, const QString& msg, bool show = false,
                      const QString& details = {});
/// Logs a caught error as a system error.
void LogError(const std::exception& error, const QString& id = {});

/// "$80" or "128", as the option ParameterNumbers says.
QString FormatParameterNumber(int parameter);

} // namespace vumo::editor
