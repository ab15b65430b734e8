#include "editor/ui/app/options.hpp"

#include <QGuiApplication>
#include <QScreen>

#include "editor/model/classes/class_builder.hpp"
#include "editor/model/context/context.hpp"
#include "editor/model/support/errors.hpp"
#include "platform/settings/product_settings.hpp"
#include "platform/storage/files.hpp"

namespace vumo::editor {
namespace {

QString ColumnKey(const QString& viewName, int column) {
    return QString("%1.Column[%2]=").arg(viewName).arg(column);
}

/// A code that is set to nothing is switched off; it must not match the empty option.
bool IsAccessCode(const QString& text, std::string_view setting) {
    return !text.isEmpty() && text.toStdString() == platform::product_setting(setting);
}

} // namespace

const TDNodeClass& TOptions::Class() {
    static const TDNodeClass description =
        TClassBuilder<TOptions>("TOptions")
            .Property("RecentFiles", &TOptions::RecentFiles)
            .Property("ShowShortHelp", &TOptions::ShowShortHelp)
            .Property("ShowHelp", &TOptions::ShowHelp)
            .Property("ParameterNumbers", &TOptions::ParameterNumbers)
            .Property("Option", &TOptions::Option)
            .Property("ShowAllTypes", &TOptions::ShowAllTypes)
            .Property("OverrideLocks", &TOptions::OverrideLocks)
            .Property("ShowLockProperties", &TOptions::ShowLockProperties)
            .Property("ApplicationTitle", &TOptions::ApplicationTitle, &TOptions::SetApplicationTitle)
            .Property("Folders", &TOptions::Folders)
            .Property("SendTraceMessages", &TOptions::SendTraceMessages)
            .Property("TraceAssumptions", &TOptions::TraceAssumptions)
            .Property("LoadOnStartup", &TOptions::LoadOnStartup)
            .Property("ImportPath", &TOptions::ImportPath)
            .Property("ImagePath", &TOptions::ImagePath)
            .Property("Columns", &TOptions::Columns)
            .Property("ProjectFolder", &TOptions::ProjectFolder)
            .Property("Undo", &TOptions::Undo)
            .Property("ArrangePropertiesByCategory", &TOptions::ArrangePropertiesByCategory)
            .Property("ShowParameterDetails", &TOptions::ShowParameterDetails)
            .Property("ListFile", &TOptions::ListFile)
            .Property("CompleteBooleanEvaluation", &TOptions::CompleteBooleanEvaluation)
            .Property("UpdateAllIO", &TOptions::UpdateAllIO)
            .Property("ShowPropertyDescriptions", &TOptions::ShowPropertyDescriptions)
            .Property("PropertyWindowWidth", &TOptions::PropertyWindowWidth)
            .Property("LoadAllLanguageStrings", &TOptions::LoadAllLanguageStrings)
            .Property("AllocateIntermediateData", &TOptions::AllocateIntermediateData)
            .Property("ShowDetails", &TOptions::ShowDetails)
            .Property("StayOnTop", &TOptions::StayOnTop)
            .Hidden("Name")
            .Hidden("Description")
            .Setting("RecentFiles", "Editor", "")
            .Setting("ImportPath", "Editor", "")
            .Setting("ProjectFolder", "Editor", "")
            .Setting("Undo", "Editor", "")
            .Setting("PropertyWindowWidth", "Editor", "")
            .Setting("Folders", "Editor", "", {vmSuperUser})
            .Setting("ImagePath", "Editor", "", {vmSuperUser})
            .Setting("LoadAllLanguageStrings", "Editor", "", {vmSuperUser})
            .Setting("ParameterNumbers", "VUMO", "")
            .Setting("ShowParameterDetails", "VUMO", "")
            .Setting("ShowPropertyDescriptions", "VUMO", "")
            .Setting("AllocateIntermediateData", "VUMO", "")
            .Setting("ShowDetails", "VUMO", "")
            .Setting("Option", "System", "")
            .Setting("StayOnTop", "Window", "")
            .Setting("ListFile", "Compiler", "")
            .Setting("CompleteBooleanEvaluation", "Compiler", "", {vmSuperUser})
            .Setting("ApplicationTitle", "Custom", "", {vmSuperUser})
            .Setting("LoadOnStartup", "Custom", "", {vmSuperUser})
            .Setting("ShowAllTypes", "Advanced", "", {vmTest})
            .Setting("OverrideLocks", "Advanced", "", {vmTest})
            .Setting("ShowLockProperties", "Advanced", "", {vmTest})
            .Setting("SendTraceMessages", "Advanced", "", {vmTest})
            .Setting("TraceAssumptions", "Advanced", "", {vmTest})
            .Setting("UpdateAllIO", "Advanced", "", {vmTest})
            .Build();
    return description;
}

void TOptions::Create() {
    Inherited::Create();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        PropertyWindowWidth = screen->size().width() / 3;
    }
}

void TOptions::SetApplicationTitle(const QString& value) {
    ApplicationTitle = value;
    if (OnUpdateCaption) {
        OnUpdateCaption();
    }
}

TViewModes TOptions::UserRights(const TDNode* comp) const {
    TViewModes rights{vmNormal, vmDetailed};
    if (IsAccessCode(Option, "TestAccessCode")) {
        rights = rights + TViewModes{vmSuperUser, vmTest};
    } else if (IsAccessCode(Option, "ServiceAccessCode")) {
        rights.Include(vmSuperUser);
    }
    if (comp && comp->GetContext() && comp->GetContext()->EditAllowed(*comp)) {
        rights = rights + TViewModes{vmEditNormal, vmEditDetailed};
    }
    return rights;
}

std::optional<bool> TOptions::GetColumnVisible(const QString& viewName, int column) const {
    const QString key = ColumnKey(viewName, column);
    if (Columns.contains(key + u'1')) {
        return true;
    }
    return Columns.contains(key + u'0') ? std::optional(false) : std::nullopt;
}

void TOptions::SetColumnVisible(const QString& viewName, int column, bool visible) {
    const QString key = ColumnKey(viewName, column);
    Columns.removeIf([&](const QString& line) { return line.startsWith(key); });
    Columns += key + (visible ? u'1' : u'0');
}

void TOptions::BeforeEdit() {
    SetName(ApplicationTitle);
    if (OnBeforeEdit) {
        OnBeforeEdit();
    }
}

void TOptions::AfterEdit() const {
    if (OnAfterEdit) {
        OnAfterEdit();
    }
}

void TOptions::SavePrivately(const QString& fileName) const {
    const auto saved =
        platform::save_file(fileName.toStdString(), SaveToXmlStream().toStdString(), platform::Access::OwnerOnly);
    if (!saved) {
        throw EModelError(QString::fromStdString(saved.error().message));
    }
}

} // namespace vumo::editor
