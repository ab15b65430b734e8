#include "editor/ui/network/update_check.hpp"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "editor/model/host.hpp"
#include "editor/model/support/errors.hpp"
#include "editor/model/support/files.hpp"
#include "platform/processes/process.hpp"
#include "platform/settings/product_settings.hpp"

namespace vumo::editor {
namespace {

constexpr int VersionCheckFailed = 5;
/// The server sends a version's text; anything longer is not read to its end.
constexpr qint64 LongestAnswer = 4096;

QString FetchNewestVersion(std::chrono::seconds patience) {
    const QUrl url(QString::fromStdString("http://" + platform::product_setting("EditorUpdateHost")) +
                   "/versions/haze_edit");
    if (url.host().isEmpty() || (u'.' + url.host()).endsWith(u".example.com")) {
        throw EModelError("No update server is configured");
    }
    QNetworkAccessManager client;
    QNetworkReply* reply = client.get(QNetworkRequest(url));
    QEventLoop wait;
    bool tooLong = false;
    QObject::connect(reply, &QNetworkReply::downloadProgress, &wait, [&](qint64 received, qint64 total) {
        if (std::max(received, total) > LongestAnswer && !std::exchange(tooLong, true)) {
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
    QTimer::singleShot(patience, &wait, &QEventLoop::quit);
    wait.exec();
    if (tooLong) {
        throw EModelError("The update server's answer is longer than a version");
    }
    if (!reply->isFinished()) {
        throw EModelError("The update server does not answer");
    }
    if (reply->error() != QNetworkReply::NoError) {
        throw EModelError(reply->errorString());
    }
    return QString::fromUtf8(reply->readAll());
}

QString TrimRight(QString text) {
    while (!text.isEmpty() && text.back() <= u' ') {
        text.chop(1);
    }
    return text;
}

void OfferWebPage(const QString& newest, const QString& own) {
    const QString question = QString("New version is avaiable: %1\r\nCurrent version: %2\r\n\r\n"
                                     "Do you want to go to our website for the latest version?")
                                 .arg(newest, own);
    if (!Host().Ask(question, "New Version Available", TQuestionButtons::YesNo)) {
        return;
    }
    if (const auto opened = platform::open_url(platform::product_setting("WebSite") + "/haze_edit_update"); !opened) {
        throw std::runtime_error(opened.error().message);
    }
}

} // namespace

void CheckForUpdate(std::chrono::seconds patience) {
    try {
        const QString newest = FetchNewestVersion(patience);
        if (const QString own = GetFileVersionText(3); TrimRight(newest) != own) {
            OfferWebPage(newest, own);
        }
    } catch (const std::exception& error) {
        AddLogMessage({}, ltWarning, VersionCheckFailed, QString("Version check failed: %1").arg(error.what()));
    }
}

} // namespace vumo::editor
