#include "editor/ui/dialogs/user_manual.hpp"

#include "platform/processes/process.hpp"
#include "platform/storage/folders.hpp"

namespace vumo::editor {

bool OpenUserManual(const QString&) {
    const auto manual = platform::program_data_folder() / "Help" / "VUMO Haze Editor - User Manual.pdf";
    return platform::open_file(manual).has_value();
}

} // namespace vumo::editor
