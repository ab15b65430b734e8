#include "editor/model/host.hpp"

#include <QDateTime>
#include <cstdio>
#include <thread>

namespace vumo::editor {
namespace {

THost* installedHost = nullptr;

} // namespace

const TModelOptions& THost::Options() const {
    static const TModelOptions defaults;
    return defaults;
}

TViewModes THost::UserRights(const TDNode*) const {
    return {vmNormal, vmDetailed};
}

void THost::AddLogEntry(const TLogEntry& entry) {
    std::fprintf(stderr, "%s\n", qUtf8Printable(entry.Msg));
}

QDateTime THost::Now() const {
    return QDateTime::currentDateTime();
}

void THost::Pause(std::chrono::milliseconds time) {
    std::this_thread::sleep_for(time);
}

THost& Host() {
    static THost windowless;
    return installedHost ? *installedHost : windowless;
}

void SetHost(THost* host) {
    installedHost = host;
}

QString AddLogMessage(const QString& id, TLogType logType, int msgNumber, const QString& msg, bool show,
                      const QString& details) {
    Host().AddLogEntry({id, logType, msgNumber, msg, show, details});
    return msg;
}

void LogError(const std::exception& error, const QString& id) {
    AddLogMessage(id, ltSystemError, 0, error.what());
}

QString FormatParameterNumber(int parameter) {
    if (Options().ParameterNumbers == THexDec::Decimal) {
        return QString::number(parameter);
    }
    return QString::asprintf("$%0*X", parameter < 0x100 ? 2 : 4, static_cast<unsigned>(parameter));
}

} // namespace vumo::editor
