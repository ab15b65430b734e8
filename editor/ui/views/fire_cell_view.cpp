#include "editor/model/classes/node_class.hpp"
#include "editor/model/smoke/dampers.hpp"
#include "editor/model/smoke/fire_cell.hpp"
#include "editor/model/smoke/smoke_control.hpp"
#include "editor/model/tree/node_factory.hpp"
#include "editor/model/views/features.hpp"
#include "editor/ui/app/editor_host.hpp"
#include "editor/ui/views/smoke_control_view.hpp"

namespace vumo::editor {
namespace {

constexpr QLatin1String AddMultipleFireCells("Add Multiple Fire Cells");
constexpr int MultipleFireCellCount = 97;

bool IsListedUnderCell(const TDNode& node) {
    if (const auto* detector = ObjectAs<TSmokeDetector>(&node); detector && !detector->ProjectUsesDetectors()) {
        return false;
    }
    return node.Is<TIDComponent>() || (node.Is<TVUMO_IDComponent>() && node.GetEnabled());
}

class TFireCellViewController : public TXmlVirtualStringTreeController {
public:
    using TXmlVirtualStringTreeController::TXmlVirtualStringTreeController;

    std::vector<TDNode*> GetChildren() const override;
    QString GetText(int column) const override;
    TImageRef GetImageIndex() const override;
    void ChangeFontSettings(int column, TCellFont& font, bool selectedRow, bool selectedColumn) const override;
    TLockKinds GetActiveLocks() const override;
    void GetFeatures(TFeatureList& list, const TDCtrlArray& sourceControllers) const override;
    bool PerformAction(TNodeAction& action) override;

private:
    bool IsUnusedPart() const { return ComponentIs<TVUMO_IDComponent>() && !GetInstance()->GetEnabled(); }
};

std::vector<TDNode*> TFireCellViewController::GetChildren() const {
    const TDNode* node = GetInstance();
    if (!node || (!node->Is<TFireCell>() && node->FindOwnerComponentByType<TFireCell>())) {
        return TDCtrl::GetChildren();
    }
    const bool isCell = node->Is<TFireCell>();
    auto below = node->AllOfType<TDNode>(eExcludeSelf);
    std::erase_if(below,
                  [&](const TDNode* child) { return !(isCell ? IsListedUnderCell(*child) : child->Is<TFireCell>()); });
    return below;
}

QString TFireCellViewController::GetText(int column) const {
    const auto* part = ObjectAs<TVUMO_IDComponent>(GetInstance());
    const auto* module = part ? part->FindOwnerComponentByType<TVUMO_Module>() : nullptr;
    if (module && column == colProduct) {
        return module->ProductName;
    }
    if (module && column == colID) {
        const QString address = ProgramOptions().ShowDetails ? " #" + module->IoAddress() : QString();
        return module->GetName() + u'.' + part->UnitID + address;
    }
    return TDCtrl::GetText(column);
}

TImageRef TFireCellViewController::GetImageIndex() const {
    if (IsUnusedPart() && ComponentIs<TSmokeDetector>()) {
        return {TSmokeDetectorID::Class().GetClassImageIndex()};
    }
    if (IsUnusedPart() && ComponentIs<TDamper>()) {
        return {TDamperID::Class().GetClassImageIndex()};
    }
    return TDCtrl::GetImageIndex();
}

void TFireCellViewController::ChangeFontSettings(int column, TCellFont& font, bool selectedRow,
                                                 bool selectedColumn) const {
    TDCtrl::ChangeFontSettings(column, font, selectedRow, selectedColumn);
    if (IsUnusedPart()) {
        font.Color = TTextColor::Grey;
    }
}

TLockKinds TFireCellViewController::GetActiveLocks() const {
    return TDCtrl::GetActiveLocks() + (ComponentIs<TQX_VR2>() ? TLockKinds{lkName} : TLockKinds{});
}

void TFireCellViewController::GetFeatures(TFeatureList& list, const TDCtrlArray& sourceControllers) const {
    TDCtrl::GetFeatures(list, sourceControllers);
    if (ComponentIs<TQX_VR2>() && !Options().ShowAllTypes) {
        list.Clear();
        list.AddSubComponent(TFireCell::Class(), "New Fire Cell").StartEditName = true;
        list.AddOperation(AddMultipleFireCells, AddMultipleFireCells).SourceControllers = sourceControllers;
    }
}

bool TFireCellViewController::PerformAction(TNodeAction& action) {
    if (action.Name != AddMultipleFireCells) {
        return TDCtrl::PerformAction(action);
    }
    for (int i = 0; i < MultipleFireCellCount; ++i) {
        auto& cell = CreateNode<TFireCell>(*GetInstance());
        cell.InitNewInstance();
        cell.AfterLoad();
    }
    return true;
}

} // namespace

std::unique_ptr<TXmlVirtualStringTreeController> TFireCellTreeView::CreateController(TDNode& component) {
    return std::make_unique<TFireCellViewController>(component, *this);
}

TDNode* TFireCellTreeView::ChooseRoot(TDNode& systemRoot) const {
    return systemRoot.FindChildComponentByType<TQX_VR2>();
}

} // namespace vumo::editor
