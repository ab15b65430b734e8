#include "editor/model/points/function_features.hpp"

#include "editor/model/context/modify_scope.hpp"
#include "editor/model/points/io_point.hpp"

namespace vumo::editor {

TFunctionFeature::TFunctionFeature(TFunction& function) : Func(&function) {
    VisibleName = function.GetName();
    MenuCategory = mcFunction;
    IconIndex = function.IconIndex;
}

void TFunctionFeature::Execute(IView*, TDCtrl& controller) {
    auto* point = ObjectAs<TIO>(controller.GetInstance());
    if (!point || !Func) {
        return;
    }
    try {
        auto step = point->BeginModify(false, "No description");
        point->Modification();
        point->Action->SetTarget(Func.Get());
        step.Description = "Function";
    } catch (const std::exception& error) {
        point->LogError(error);
    }
}

TSubComponentFeatureWithFunction::TSubComponentFeatureWithFunction(const TDNodeClass& subClassType, TFunction& function)
    : TSubComponentFeature(subClassType, function.GetName()), Func(&function) {
    IconIndex = function.IconIndex;
}

void TSubComponentFeatureWithFunction::CompleteComponent(TDNode& component) {
    auto* point = ObjectAs<TIO>(&component);
    if (!point) {
        return;
    }
    point->Action->SetTarget(Func.Get());
    point->LocksMask.Include(lkPosition);
    if (const auto* owner = ObjectAs<TIO>(point->GetOwner())) {
        point->Input = owner->Input;
    }
}

} // namespace vumo::editor
