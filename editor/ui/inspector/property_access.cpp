#include "editor/ui/inspector/property_access.hpp"

#include "editor/model/classes/node_class.hpp"
#include "editor/model/context/context.hpp"
#include "editor/ui/app/options.hpp"

namespace vumo::editor {
namespace {

TRPropertySetting SettingOf(const TDNode& node, const TrtProperty& property) {
    const TRPropertySetting* setting = node.ClassType().FindPropertySetting(property.Name);
    return setting ? *setting : TRPropertySetting{};
}

} // namespace

bool IsPropertyVisible(const TDNode& node, const TrtProperty& property) {
    return SettingOf(node, property).Visible.Meets(Host().UserRights(&node));
}

bool IsPropertyWritable(const TDNode& node, const TrtProperty& property) {
    return !property.ReadOnly() && (!node.GetActiveLocks().Contains(lkProperties) ||
                                    SettingOf(node, property).EditAllowed.Meets(Host().UserRights(&node)));
}

QString PropertyCategory(const TDNode& node, const TrtProperty& property) {
    return SettingOf(node, property).Category;
}

bool IsPropertySecret(const TDNode& node, const TrtProperty& property) {
    return node.Is<TOptions>() && property.Name == u"Option";
}

QString MaskedText(const QString& secret) {
    return {secret.size(), u'●'};
}

TPropertyBackup::TPropertyBackup(TDNode& node)
    : FNode(node), BackupStream(Snapshot()), FWasModified(node.GetContext() && node.GetContext()->GetModified()) {}

QByteArray TPropertyBackup::Snapshot() const {
    return FNode.SaveToXmlStream({.IncludeSubComponents = false, .SaveDefaultValues = true, .SaveID = false});
}

void TPropertyBackup::Finish(bool keep) const {
    const bool changed = Snapshot() != BackupStream;
    if (keep && changed) {
        FNode.Modification();
        FNode.Invalidate(true, "Properties changed");
    }
    if (keep) {
        return;
    }
    if (changed) {
        FNode.LoadFromXmlStream(BackupStream);
    }
    FNode.ClearModifications();
    if (TDNodeContext* context = FNode.GetContext()) {
        context->SetModified(FWasModified);
    }
}

} // namespace vumo::editor
