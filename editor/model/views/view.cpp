#include "editor/model/views/view.hpp"

#include "editor/model/views/controller.hpp"

namespace vumo::editor {

void IView::Invalidate() {
    if (TDCtrl* root = GetRootController()) {
        root->Invalidate(umCurrentView, true, "IView:Invalidate");
    }
}

void IView::InvalidateComponent(TUpdateModes mode, const TDNode& component, bool deep, const QString& debugID) {
    if (TDCtrl* controller = GetComponentController(component)) {
        controller->Invalidate(mode, deep, debugID);
    }
}

} // namespace vumo::editor
