#include "fieldapp/app/controls/buttons/link_model.hpp"

#include <QRegularExpression>

#include "platform/processes/process.hpp"

namespace vumo::field {

QString LinkModel::caption(QString url) {
    static const QRegularExpression webPrefix(R"(^https?://(www\.)?)");
    return url.remove(webPrefix);
}

void LinkModel::open(const QString& url) {
    report(platform::open_url(url.toStdString()));
}

} // namespace vumo::field
