#include "fieldapp/app/controls/navigation_controls/feedback_model.hpp"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/processes/process.hpp"
#include "platform/settings/product_settings.hpp"

namespace vumo::field {

QString FeedbackModel::address() {
    return QString::fromStdString(platform::product_setting("SupportEmail"));
}

bool FeedbackModel::isCopied() {
    return QGuiApplication::clipboard()->text() == address();
}

void FeedbackModel::copyAddress() {
    QGuiApplication::clipboard()->setText(address());
    emit changed();
}

void FeedbackModel::sendEmail() {
    report(platform::open_url("mailto:" + address().toStdString()));
}

} // namespace vumo::field
