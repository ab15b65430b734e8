#include "workbench/app/windows/web_profile.hpp"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

#include "platform/log.hpp"
#include "workbench/app/identity.hpp"
#include "workbench/app/windows/qt_text.hpp"

namespace vumo::studio {
namespace {

constexpr platform::Logger logger{"vumo_studio_lib::window"};

constexpr auto pages_scheme = "vumo-studio";

/// By ending alone: the system's own table differs between machines, and a module of the wrong type does not run.
QByteArray content_type(const QString& path) {
    static const QHash<QString, QByteArray> types{
        {"html", "text/html"}, {"js", "text/javascript"}, {"css", "text/css"},          {"svg", "image/svg+xml"},
        {"png", "image/png"},  {"woff2", "font/woff2"},   {"json", "application/json"},
    };
    return types.value(QFileInfo(path).suffix(), "application/octet-stream");
}

class EmbeddedPages final : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void requestStarted(QWebEngineUrlRequestJob* job) override {
        const auto asked = job->requestUrl().path();
        const auto path = asked == "/" ? QString("/index.html") : asked;
        auto* const file = new QFile(":/pages" + path, job);
        if (path.contains("/../") || !file->open(QIODevice::ReadOnly)) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        job->reply(content_type(path), file);
    }
};

class LoopbackOnly final : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo& request) override {
        if (const auto url = request.requestUrl(); !is_allowed(url)) {
            logger.warn("Refused a page's request to {}://{}", url.scheme().toStdString(), url.host().toStdString());
            request.block(true);
        }
    }

private:
    static bool is_allowed(const QUrl& url) {
        const auto scheme = url.scheme();
        if (scheme == "http" || scheme == "ws") {
            return url.host() == "127.0.0.1" || url.host() == "localhost";
        }
        return scheme == pages_scheme || scheme == "data" || scheme == "blob";
    }
};

QWebEngineScript shell_script() {
    QString source;
    for (const auto* name : {":/qtwebchannel/qwebchannel.js", ":/shell/bridge.js", ":/shell/browser_behaviour.js"}) {
        if (QFile file(name); file.open(QIODevice::ReadOnly)) {
            source += QString::fromUtf8(file.readAll());
        }
    }
    QWebEngineScript script;
    script.setName("shell");
    script.setSourceCode("(() => {\n" + source + "\n})();");
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    return script;
}

} // namespace

void WebProfile::register_scheme() {
    QWebEngineUrlScheme scheme(pages_scheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(scheme);
}

// Only a profile with a name keeps its storage.
WebProfile::WebProfile() : QWebEngineProfile("pages") {
    setPersistentStoragePath(to_qt((local_data_folder() / "storage").native()));
    // Not `NoCache`: that clears the cache in the background and then drops whatever request is under way.
    setHttpCacheType(MemoryHttpCache);
    setHttpAcceptLanguage(QLocale::system().uiLanguages().join(','));
    settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    installUrlSchemeHandler(pages_scheme, new EmbeddedPages(this));
    setUrlRequestInterceptor(new LoopbackOnly(this));
    scripts()->insert(shell_script());
}

} // namespace vumo::studio
