#pragma once

#include <QString>

namespace vumo::editor {

class TDNode;

/// The file of the project that is checked. The configuration files are written beside it.
struct TProjectFile {
    QString FileName;
    /// The name as the main window's caption shows it.
    QString CaptionName;
};

/// Where the project check tells its findings.
class ICheckWindow {
public:
    virtual ~ICheckWindow() = default;

    virtual void AddLine(const QString& line) = 0;
    /// The configuration files now lie beside that project file.
    virtual void FilesGenerated(const QString& projectFileName) = 0;
};

/// Asks the project's central unit for the checksum of the configuration that it holds. Gives the text for a message
/// box, also when there is no unit or no answer.
QString DescribeUnitChecksum(const TDNode& root);

} // namespace vumo::editor
