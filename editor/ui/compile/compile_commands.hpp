#pragma once

namespace vumo::editor {

class TCheckForm;
class TMainForm;

/// "Check Project": saves the project, checks it and writes its configuration files. Gives the check window when the
/// configuration may be downloaded, else null.
TCheckForm* SaveAndCompile(TMainForm& form);

/// "Download to Central Unit": the same, and then the transfer.
void DownloadToCentralUnit(TMainForm& form);

} // namespace vumo::editor
