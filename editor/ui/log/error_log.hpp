#pragma once

#include <QDateTime>

#include "editor/model/host.hpp"

namespace vumo::editor {

using TLogTypes = TSet<TLogType>;

struct TLogItem {
    QDateTime DateTime;
    TLogType LogType = ltNone;
    int MsgNumber = 0;
    /// The node concerned; may be empty.
    QString ID;
    /// With its prefix: "(E006) No VR2 found".
    QString Msg;
    QString Details;

    /// The time and the message.
    QString Text() const;
    /// "E006"
    QString MsgID() const;
    /// The text of an exception, as opposed to a message that the manual explains.
    bool AbnormalMessage() const { return MsgNumber == 0; }
};

/// Follows the log for as long as it lives.
class TLogObserver {
public:
    TLogObserver();
    virtual ~TLogObserver();

    TLogObserver(const TLogObserver&) = delete;
    TLogObserver& operator=(const TLogObserver&) = delete;

    /// Without `reinit`, entries have only been appended.
    virtual void LogChanged(bool reinit) = 0;
};

/// The messages of this run, oldest first. Add one with AddLogMessage.
class TErrorLog {
public:
    const std::vector<TLogItem>& Items() const { return FItems; }
    void Add(const TLogEntry& entry);
    /// Keeps the system errors.
    void ClearAndReinit();
    void Clear();

    TLogTypes GetFilter() const { return FFilter; }
    void SetFilter(TLogTypes value);
    int FilteredCount() const { return static_cast<int>(FFiltered.size()); }
    /// Null when out of range.
    const TLogItem* GetFiltered(int index) const;

private:
    friend class TLogObserver;

    void Refilter();
    void RefreshLogViews(bool reinit) const;

    std::vector<TLogItem> FItems;
    TLogTypes FFilter{ltInfo, ltWarning, ltError, ltSystemError};
    /// The positions of the items that pass the filter.
    std::vector<std::size_t> FFiltered;
    std::vector<TLogObserver*> FViews;
};

TErrorLog& ErrorLog();

inline void ClearLog() {
    ErrorLog().Clear();
}

} // namespace vumo::editor
