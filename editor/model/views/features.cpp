#include "editor/model/views/features.hpp"

#include "editor/model/classes/node_class.hpp"
#include "editor/model/context/modify_scope.hpp"
#include "editor/model/host.hpp"
#include "editor/model/support/errors.hpp"
#include "editor/model/tree/node_factory.hpp"
#include "editor/model/views/view.hpp"

namespace vumo::editor {
namespace {

void PerformAndRevealChildren(const TWeak<TDCtrl>& controller, const QString& actionName) {
    const int childrenBefore = controller->ChildCount();
    TNodeAction action{actionName};
    controller->PerformAction(action);
    if (controller && controller->ChildCount() != childrenBefore) {
        controller->Expanded = true;
    }
}

} // namespace

TSubComponentFeature::TSubComponentFeature(const TDNodeClass& subClassType, const QString& visibleName)
    : SubClassType(subClassType) {
    VisibleName = visibleName;
    IconIndex = subClassType.GetClassImageIndex();
}

void TSubComponentFeature::Execute(IView* view, TDCtrl& controller) {
    try {
        TDNode* owner = controller.GetInstance();
        CheckAssumption(owner);
        auto step = owner->BeginModify(true, "No description");
        owner->Modification();
        NewComp = CreateNode(SubClassType, *owner);
        CheckAssumption(NewComp.Get());
        NewComp->InitNewInstance();
        NewComp->AfterLoad();
        CompleteComponent(*NewComp);
        step.Description = "Added " + NewComp->GetName();
        step.EndModify();

        if (view && StartEditName) {
            view->PostEditColumn(*NewComp, colName);
        } else if (view) {
            view->PostSelect(*NewComp, false);
        }
    } catch (const std::exception& error) {
        LogError(error);
    }
}

TOperationFeature::TOperationFeature(const QString& featureName, const QString& visibleName, TMenuCategory category) {
    FeatureName = featureName;
    VisibleName = visibleName;
    MenuCategory = category;
}

void TOperationFeature::Execute(IView*, TDCtrl& controller) {
    const QString id = controller.GetID();
    try {
        TDNode* instance = controller.GetInstance();
        CheckAssumption(instance);
        const auto count = SourceControllers.size();
        const auto step = UndoNode(*instance).BeginModify(
            true, count == 1 ? QString("Changed component") : QString("Changed %1 components").arg(count));
        if (SourceControllers.empty()) {
            TNodeAction action{FeatureName};
            controller.PerformAction(action);
        }
        for (const TWeak<TDCtrl>& source : SourceControllers) {
            if (source) {
                PerformAndRevealChildren(source, FeatureName);
            }
        }
    } catch (const std::exception& error) {
        LogError(error, id);
    }
}

TDNode& TOperationFeature::UndoNode(TDNode& instance) const {
    TDNode* common = nullptr;
    for (const TWeak<TDCtrl>& source : SourceControllers) {
        if (TDNode* node = source ? source->GetInstance() : nullptr) {
            common = CommonOwner(common, &node->GetUndoNode(*this));
        }
    }
    return common ? *common : instance.GetRootComponent();
}

TSubComponentFeature& TFeatureList::AddSubComponent(const TDNodeClass& type, const QString& visibleName) {
    return Add<TSubComponentFeature>(type, visibleName);
}

TOperationFeature& TFeatureList::AddOperation(const QString& featureName, const QString& visibleName,
                                              TMenuCategory category) {
    return Add<TOperationFeature>(featureName, visibleName, category);
}

void TFeatureList::RemoveIf(const std::function<bool(const TFeature&)>& unwanted) {
    std::erase_if(FFeatures, [&](const auto& feature) { return unwanted(*feature); });
}

void TFeatureList::Clear(bool keepHelp) {
    RemoveIf([&](const TFeature& feature) { return !keepHelp || feature.FeatureName != "Help"; });
}

} // namespace vumo::editor
