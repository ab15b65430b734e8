#include "editor/ui/log/error_log.hpp"

#include <QLocale>

namespace vumo::editor {

QString TLogItem::Text() const {
    const QString date = QLocale().toString(DateTime.date(), QLocale::ShortFormat);
    return date + u' ' + DateTime.time().toString() + ". " + Msg;
}

QString TLogItem::MsgID() const {
    static constexpr const char* letters[] = {"?", "I", "W", "E", "SE"};
    return QString::asprintf("%s%.3d", letters[LogType], MsgNumber);
}

TLogObserver::TLogObserver() {
    ErrorLog().FViews.push_back(this);
}

TLogObserver::~TLogObserver() {
    std::erase(ErrorLog().FViews, this);
}

void TErrorLog::Add(const TLogEntry& entry) {
    TLogItem item{QDateTime::currentDateTime(), entry.LogType, entry.MsgNumber, entry.ID, {}, entry.Details};
    const QString prefix = item.LogType == ltNone ? item.MsgID().sliced(1) : u'(' + item.MsgID();
    item.Msg = prefix + ") " + entry.Msg;
    if (FFilter.Contains(item.LogType)) {
        FFiltered.push_back(FItems.size());
    }
    FItems.push_back(std::move(item));
    RefreshLogViews(false);
}

void TErrorLog::ClearAndReinit() {
    std::erase_if(FItems, [](const TLogItem& item) { return item.LogType != ltSystemError; });
    Refilter();
}

void TErrorLog::Clear() {
    FItems.clear();
    Refilter();
}

void TErrorLog::SetFilter(TLogTypes value) {
    FFilter = value;
    Refilter();
}

const TLogItem* TErrorLog::GetFiltered(int index) const {
    return index >= 0 && index < FilteredCount() ? &FItems[FFiltered[index]] : nullptr;
}

void TErrorLog::Refilter() {
    FFiltered.clear();
    for (std::size_t position = 0; position < FItems.size(); ++position) {
        if (FFilter.Contains(FItems[position].LogType)) {
            FFiltered.push_back(position);
        }
    }
    RefreshLogViews(true);
}

void TErrorLog::RefreshLogViews(bool reinit) const {
    for (TLogObserver* view : FViews) {
        view->LogChanged(reinit);
    }
}

TErrorLog& ErrorLog() {
    static TErrorLog log;
    return log;
}

} // namespace vumo::editor
