#include "editor/model/control/module_library.hpp"

#include <QDateTime>
#include <QDir>
#include <QHash>

#include "editor/model/classes/node_class.hpp"
#include "editor/model/control/modules.hpp"
#include "editor/model/document/documents.hpp"

namespace vumo::editor {
namespace {

struct TCachedHeader {
    QDateTime Modified;
    qint64 Size = -1;
    /// Null for a file that holds no module.
    const TDNodeClass* Type = nullptr;
    TModuleFile File;
};

TCachedHeader ReadHeader(const QFileInfo& file) {
    TCachedHeader header{.Modified = file.lastModified(), .Size = file.size()};
    const TNodePtr top = CreateFromXmlFile(file.filePath());
    if (const auto* module = ObjectAs<TGenericVUMO_Module>(top.get())) {
        header.Type = &module->ClassType();
        header.File = {file.filePath(), module->GetHint(), module->ProductName};
    }
    return header;
}

TCachedHeader HeaderOf(const QFileInfo& file) {
    static QHash<QString, TCachedHeader> cache;
    TCachedHeader header = cache.value(file.filePath());
    if (header.Size != file.size() || header.Modified != file.lastModified()) {
        header = ReadHeader(file);
        cache.insert(file.filePath(), header);
    }
    return header;
}

} // namespace

std::vector<TModuleFile> ListModuleFiles(const QString& folder, const TDNodeClass& required) {
    std::vector<TModuleFile> files;
    for (const QFileInfo& file : QDir(folder).entryInfoList({"*.vuf"}, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        if (const TCachedHeader header = HeaderOf(file); header.Type && header.Type->InheritsFrom(required)) {
            files.push_back(header.File);
        }
    }
    return files;
}

} // namespace vumo::editor
