#include "editor/ui/compile/compile_commands.hpp"

#include "editor/model/smoke/smoke_control.hpp"
#include "editor/model/support/files.hpp"
#include "editor/ui/app/main_form.hpp"
#include "editor/ui/compile/check_form.hpp"
#include "editor/ui/compile/transfer_form.hpp"

namespace vumo::editor {
namespace {

constexpr int NoCentralUnit = 6;

} // namespace

TCheckForm* SaveAndCompile(TMainForm& form) {
    auto* control = form.SaveBeforeCompile() ? form.Context.Find<TSmokeControl>() : nullptr;
    if (!control) {
        return nullptr;
    }
    auto* window = new TCheckForm(&form);
    window->show();
    const bool passed = control->CheckAndCompile({form.FileMenuHandler1.Filename(), form.CaptionFileName()}, *window);
    form.SetIsDirty(false);
    return passed ? window : nullptr;
}

void DownloadToCentralUnit(TMainForm& form) {
    TCheckForm* checkWindow = SaveAndCompile(form);
    if (!checkWindow) {
        return;
    }
    auto* unit = form.Context.Find<TVR2>();
    if (!unit) {
        AddLogMessage({}, ltError, NoCentralUnit, "No VR2 found", true);
        return;
    }
    TTransferForm transfer(checkWindow);
    unit->TransferToModule(ChangeFileExt(form.FileMenuHandler1.Filename(), ".cfg"), transfer);
    checkWindow->activateWindow();
}

} // namespace vumo::editor
