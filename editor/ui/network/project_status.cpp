#include "editor/ui/network/project_status.hpp"

#include "editor/model/context/context.hpp"
#include "editor/model/support/errors.hpp"
#include "editor/ui/app/guarded.hpp"
#include "editor/ui/dialogs/boxes.hpp"
#include "platform/settings/product_settings.hpp"

namespace vumo::editor {
namespace {

std::uint16_t StatusPort() {
    const QString setting = QString::fromStdString(platform::product_setting("EditorStatusPort"));
    bool valid = false;
    const std::uint16_t port = setting.toUShort(&valid);
    if (!valid) {
        throw EConvertError(QString("The setting EditorStatusPort is not a port number: %1").arg(setting));
    }
    return port;
}

std::string StatusText(const TDNodeContext& context) {
    const TDNode* root = context.GetSystemRoot();
    const TDNode* component = root ? root->FindChildComponentByName("OUT1", eIncludeSelf) : nullptr;
    return component ? component->AsJSON().toStdString() : std::string();
}

} // namespace

std::unique_ptr<TStatusServer> StartStatusServer(const TDNodeContext& context) {
    try {
        return std::make_unique<TStatusServer>(StatusPort(),
                                               [&context] { return Guarded([&] { return StatusText(context); }); });
    } catch (const std::exception& error) {
        ShowExceptionReport(error);
        return nullptr;
    }
}

} // namespace vumo::editor
