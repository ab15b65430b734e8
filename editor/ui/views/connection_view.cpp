#include <algorithm>

#include "editor/model/control/modules.hpp"
#include "editor/model/nodes/reference.hpp"
#include "editor/model/points/functions.hpp"
#include "editor/model/points/local_points.hpp"
#include "editor/model/smoke/id_components.hpp"
#include "editor/ui/views/smoke_control_view.hpp"

namespace vumo::editor {
namespace {

using TNodes = std::vector<TDNode*>;

/// A folder counts as the module that holds it.
bool IsIoModuleOrData(const TDNode* node) {
    while (node && node->Is<TFolder>()) {
        node = node->GetOwner();
    }
    return node && (node->Is<TIOModule>() || node->Is<TDataModule>());
}

/// Only the modules themselves: their folders would list the same signals again beside them.
TNodes ModulesBelow(const TDNode& node) {
    TNodes modules = node.AllOfType<TDNode>(eExcludeSelf);
    std::erase_if(modules, [](const TDNode* each) {
        return each->Components().empty() || !(each->Is<TIOModule>() || each->Is<TDataModule>());
    });
    return modules;
}

bool Carries(const TIO& point, const QString& functionName) {
    const TFunction* function = point.GetFunction();
    if (!function || function->GetName() != functionName) {
        return false;
    }
    const auto* part = point.FindOwnerComponentByType<TVUMO_IDComponent>();
    return !part || part->GetEnabled();
}

/// The children of `subject` that are, or hold, a point with the complement of the linking point's function.
TNodes FindFunctionUsers(const TReference& reference, const TDNode& subject) {
    const TIO* signal = reference.FindOwnerComponentByType<TIO>();
    const TFunction* function = signal ? signal->GetFunction() : nullptr;
    if (!function) {
        return {};
    }
    TNodes users;
    for (const TNodePtr& child : subject.Components()) {
        if (std::ranges::any_of(child->AllOfType<TIO>(),
                                [&](const TIO* point) { return Carries(*point, function->ComplementFunction); })) {
            users.push_back(child.get());
        }
    }
    return users;
}

class TConnectionViewController : public TXmlVirtualStringTreeController {
public:
    using TXmlVirtualStringTreeController::TXmlVirtualStringTreeController;

    std::vector<TDNode*> GetChildren() const override;
    QString GetText(int column) const override;
    TImageRef GetImageIndex2() const override;
    TLockKinds GetActiveLocks() const override { return TDCtrl::GetActiveLocks() + TLockKinds{lkPosition}; }

private:
    bool IsAncestorInstance(const TDNode& node) const;
    bool IsUnderIoModuleOrData() const;
    TNodes PointsInUse(const TDNode& module) const;
    TNodes Connections(const TDNode& node) const;
    const TIO* LinkedPoint() const;
};

std::vector<TDNode*> TConnectionViewController::GetChildren() const {
    const TDNode* node = GetInstance();
    if (!node || IsAncestorInstance(*node)) {
        return {};
    }
    if (IsIoModuleOrData(node)) {
        return PointsInUse(*node);
    }
    if (!IsUnderIoModuleOrData()) {
        return ModulesBelow(*node);
    }
    TNodes children = Connections(*node);
    std::erase_if(children, [&](const TDNode* child) { return child == node || IsAncestorInstance(*child); });
    return children;
}

bool TConnectionViewController::IsAncestorInstance(const TDNode& node) const {
    const TDCtrl* owner = GetOwner();
    while (owner && owner->GetInstance() != &node) {
        owner = owner->GetOwner();
    }
    return owner != nullptr;
}

bool TConnectionViewController::IsUnderIoModuleOrData() const {
    return FindOwnerByComponentType(TIOModule::Class()) || FindOwnerByComponentType(TDataModule::Class());
}

TNodes TConnectionViewController::PointsInUse(const TDNode& module) const {
    TNodes points;
    const auto addIfUsed = [&](TDNode& point) {
        if (static_cast<TIO&>(point).GetFunction() || point.ChildCount(this) > 0) {
            points.push_back(&point);
        }
    };
    for (const TDNodeClass* type :
         {&TVUMO_OutputBit::Class(), &TVUMO_InputBit::Class(), &TVUMO_LocalDataBit::Class(),
          &TVUMO_AnalogOutputWord::Class(), &TVUMO_AnalogInputWord::Class(), &TVUMO_LocalDataWord::Class()}) {
        module.ForAllOfType(*type, addIfUsed, eExcludeSelf);
    }
    return points;
}

TNodes TConnectionViewController::Connections(const TDNode& node) const {
    const auto* ownLink = ObjectAs<TReference>(&node);
    const TDCtrl* linkAbove = FindOwnerByComponentType(TReference::Class());
    if (ownLink && !linkAbove) {
        const TDNode* target = ownLink->GetTarget();
        return target ? FindFunctionUsers(*ownLink, *target) : TNodes();
    }
    if (linkAbove && !ownLink) {
        return FindFunctionUsers(*ObjectAs<TReference>(linkAbove->GetInstance()), node);
    }
    return TDCtrl::GetChildren();
}

const TIO* TConnectionViewController::LinkedPoint() const {
    const auto* link = ObjectAs<TReference>(GetInstance());
    return link ? link->GetTarget<TIO>() : nullptr;
}

QString TConnectionViewController::GetText(int column) const {
    const TIO* point = column == colAddress ? LinkedPoint() : nullptr;
    return point ? point->GetText(colAddress) : TDCtrl::GetText(column);
}

TImageRef TConnectionViewController::GetImageIndex2() const {
    const TIO* point = LinkedPoint();
    return point ? point->GetImageIndex2(this) : TDCtrl::GetImageIndex2();
}

} // namespace

std::unique_ptr<TXmlVirtualStringTreeController> TConnectionTreeView::CreateController(TDNode& component) {
    return std::make_unique<TConnectionViewController>(component, *this);
}

} // namespace vumo::editor
