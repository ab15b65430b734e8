#include "fieldapp/app/screens/info/info_model.hpp"

#include <QVariantMap>

#include "fieldapp/app/os/log.hpp"
#include "fieldapp/app/window/version.hpp"
#include "platform/processes/process.hpp"
#include "platform/settings/product_settings.hpp"

namespace vumo::field {
namespace {

QString setting(std::string_view name) {
    return QString::fromStdString(platform::product_setting(name));
}

QVariantMap link(std::string_view settingName, const QString& caption) {
    return {{"url", setting(settingName)}, {"caption", caption}};
}

} // namespace

QString InfoModel::version() {
    return applicationVersion();
}

QString InfoModel::notice() {
    return setting("ProductNotice");
}

QVariantList InfoModel::links() {
    return {link("WebSite", "Main page"), link("ProductsPage", "Products"), link("SupportPage", "Support form"),
            link("OrderPage", "Order")};
}

void InfoModel::openLogsFolder() {
    report(platform::open_file(getLogDir()));
}

} // namespace vumo::field
