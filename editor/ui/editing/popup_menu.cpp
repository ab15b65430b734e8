#include "editor/ui/editing/popup_menu.hpp"

#include <QMenu>
#include <algorithm>

#include "editor/model/views/features.hpp"
#include "editor/ui/app/images.hpp"
#include "editor/ui/dialogs/boxes.hpp"
#include "editor/ui/tree/tree_context.hpp"
#include "editor/ui/tree/tree_view.hpp"

namespace vumo::editor {
namespace {

constexpr std::pair<TMenuCategory, const char*> Submenus[] = {
    {mcAdd, "Add"},
    {mcFunction, "Function"},
    {mcExtra, "New"},
};

TDCtrlArray MenuControllers(TDNodeVirtualStringTree& tree) {
    TDCtrlArray controllers;
    for (const TTreeRow* row : tree.SelectedRows()) {
        controllers.emplace_back(row->Controller());
    }
    if (controllers.empty() && tree.AllowWindowBackgroundRightClick() && tree.GetRootController()) {
        controllers.emplace_back(tree.GetRootController());
    }
    return controllers;
}

/// The items of one category. They share the list, which so lives as long as the menu.
QList<QAction*> FeatureItems(QMenu& owner, const std::shared_ptr<TFeatureList>& features, TMenuCategory category,
                             const TWeak<TDCtrl>& controller) {
    QList<QAction*> items;
    for (const auto& feature : *features) {
        if (feature->MenuCategory != category) {
            continue;
        }
        auto* item = new QAction(CommonImage(feature->IconIndex), PlainCaption(feature->VisibleName), &owner);
        item->setCheckable(feature->Checked);
        item->setChecked(feature->Checked);
        item->setEnabled(feature->Enabled);
        QObject::connect(item, &QAction::triggered, [features, chosen = feature.get(), controller] {
            if (controller) {
                chosen->Execute(controller->GetView(), *controller);
            }
        });
        items += item;
    }
    return items;
}

void AddFeatures(QMenu& menu, const TDCtrlArray& controllers) {
    const TWeak<TDCtrl>& first = controllers.front();
    const auto features = std::make_shared<TFeatureList>();
    first->GetFeatures(*features, controllers);
    const TLockKinds locks = first->GetActiveLocks();
    features->RemoveIf([&](const TFeature& feature) { return locks.Contains(feature.LockKind); });

    const bool onlyOneEntry = std::ranges::distance(*features) == 1 && locks.Contains(lkName);
    for (const auto& [category, caption] : Submenus) {
        const QList<QAction*> items = FeatureItems(menu, features, category, first);
        if (onlyOneEntry && category == mcAdd) {
            menu.addActions(items);
        } else if (!items.isEmpty()) {
            menu.addMenu(caption)->addActions(items);
        }
    }
    menu.addActions(FeatureItems(menu, features, mcMain, first));
}

void AddEditMenu(QMenu& menu, const TTreeActions& actions, const TDCtrlArray& controllers) {
    QMenu* edit = menu.addMenu("Edit");
    const auto isFixed = [](const TWeak<TDCtrl>& controller) {
        return controller->GetInstance()->GetActiveLocks().Contains(lkPosition);
    };
    if (std::ranges::none_of(controllers, isFixed)) {
        edit->addActions({&actions.Cut, &actions.Paste, &actions.Delete, &actions.MoveUp, &actions.MoveDown});
    }
    edit->addAction(&actions.Copy);
}

} // namespace

void BuildPopupMenu(QMenu& menu, TDNodeVirtualStringTree& tree) {
    const TDCtrlArray controllers = MenuControllers(tree);
    if (controllers.empty()) {
        return;
    }
    AddFeatures(menu, controllers);
    if (!controllers.front()->GetActiveLocks().Contains(lkName)) {
        menu.addAction("Rename", [&tree] {
            if (TDNode* focused = tree.RowAt(tree.currentIndex()).Component()) {
                tree.PostEditColumn(*focused, colName);
            }
        });
    }
    if (tree.Context.Actions) {
        AddEditMenu(menu, *tree.Context.Actions, controllers);
    }
}

} // namespace vumo::editor
