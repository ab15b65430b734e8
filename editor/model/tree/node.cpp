#include "editor/model/tree/node.hpp"

#include <algorithm>

#include "editor/model/classes/class_builder.hpp"
#include "editor/model/context/context.hpp"
#include "editor/model/host.hpp"
#include "editor/model/support/errors.hpp"
#include "editor/model/support/text/number_text.hpp"
#include "editor/model/tree/tree_index.hpp"
#include "editor/model/views/node_views.hpp"

namespace vumo::editor {

const TDNodeClass& TDNode::Class() {
    static const TDNodeClass description =
        TClassBuilder<TDNode>("TDNode")
            .Property("Name", &TDNode::GetName, &TDNode::SetName)
            .Property("ID", &TDNode::GetID, &TDNode::SetID)
            .Property("Description", &TDNode::GetDescription, &TDNode::FDescription)
            .Property("Hint", &TDNode::GetHint, &TDNode::FHint)
            .Property("Help", &TDNode::Help)
            // What is stored is the node's own flag, not the reasons that a class may add for hiding it.
            .Property("Visible", &TDNode::FVisible)
            .Property("Enabled", &TDNode::GetEnabled, &TDNode::SetEnabled)
            .Property("Expanded", &TDNode::FExpanded, &TDNode::SetExpanded)
            .Property("Details", &TDNode::FDetails, &TDNode::SetDetails)
            .Property("Locks", &TDNode::Locks)
            .Property("ChildLocks", &TDNode::ChildLocks)
            .Property("LocksMask", &TDNode::LocksMask)
            .Property("Exclusions", [](const TDNode&) { return QString(); })
            .AsObject("TExclusions")
            .NotStored()
            .Property("ImageIndex", &TDNode::ImageIndex)
            .Property("OptionCodes", &TDNode::OptionCodes)
            .Property("UndoFlags", &TDNode::UndoFlags)
            .Property("Numbered", &TDNode::Numbered)
            .Property("OriginalSourceFileName", &TDNode::OriginalSourceFileName)
            .Setting("Name", "General", "Component name, may include any characters and also need not be unique.")
            .Setting("Description", "General", "User defined component description.")
            .Hidden("ID")
            .Setting("Enabled", "", "Set true when the component is in use", {})
            .Setting("Help", "Visual", "", {vmEditNormal})
            .Setting("Hint", "Visual", "", {vmEditNormal})
            .Hidden("Expanded")
            .Hidden("Visible")
            .Hidden("Details")
            .Hidden("ImageIndex")
            .Hidden("Exclusions")
            .Hidden("Locks")
            .Hidden("ChildLocks")
            .Hidden("LocksMask")
            .Build();
    return description;
}

TDNode::TDNode() = default;
TDNode::~TDNode() = default;

void TNodeDeleter::operator()(TDNode* node) const {
    node->FDestroying = true;
    node->Destroy();
    delete node;
}

void TDNode::Destroy() {
    DeleteControllers();
    ExpireHandles();
    FIndex.reset();
    // Moved out first, so that nothing meets a half-emptied list.
    std::exchange(FComponents, {}).clear();
}

const QString& TDNode::ClassName() const {
    return ClassType().ClassName();
}

bool TDNode::InheritsFrom(const TDNodeClass& type) const {
    return ClassType().InheritsFrom(type);
}

void TDNode::SetEnabled(bool value) {
    if (std::exchange(FEnabled, value) != value) {
        Modification();
        Invalidate(false, "Property Enabled changed");
    }
}

// A document gives every node its own Expanded and Details, so neither spreads while one is read.

void TDNode::SetExpanded(bool value) {
    FExpanded = value;
    for (TDNode* owner = IsLoading() ? nullptr : FOwner; owner; owner = owner->FOwner) {
        owner->FExpanded = true;
    }
}

void TDNode::SetDetails(bool value) {
    FDetails = value;
    if (!IsLoading()) {
        ForAllOfType(Class(), [value](TDNode& node) { node.FDetails = value; }, eExcludeSelf);
        Invalidate(true, "Property Details changed");
    }
}

void TDNode::SetUseCheckMark(bool value) {
    if (std::exchange(FUseCheckMark, value) != value) {
        Modification();
        Invalidate(true);
    }
}

QString TDNode::GetSourceFileName() const {
    return FSourceFileName.isEmpty() && FOwner ? FOwner->GetSourceFileName() : FSourceFileName;
}

void TDNode::SetSourceFileName(const QString& value) {
    OriginalSourceFileName = FSourceFileName.isEmpty() ? value : FSourceFileName;
    FSourceFileName = value;
}

bool TDNode::CheckOption(int code) const {
    bool found = false;
    for (const QString& piece : OptionCodes.split(u';', Qt::SkipEmptyParts)) {
        found |= StrToInt(piece) == code;
    }
    return found;
}

TDNode& TDNode::GetRootComponent() const {
    TDNode* root = &Self();
    while (root->FOwner) {
        root = root->FOwner;
    }
    return *root;
}

TDNodeContext* TDNode::GetContext() const {
    return GetRootComponent().FContext;
}

int TDNode::GetComponentIndex() const {
    if (!FOwner || FIsDelegate) {
        return -1;
    }
    const auto& siblings = FOwner->FComponents;
    return static_cast<int>(std::ranges::find(siblings, this, &TNodePtr::get) - siblings.begin());
}

void TDNode::SetComponentIndex(int value) {
    const int current = GetComponentIndex();
    if (current < 0 || value == current || value < 0 || value >= FOwner->GetComponentCount()) {
        return;
    }
    auto& siblings = FOwner->FComponents;
    TNodePtr self = std::move(siblings[current]);
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + value, std::move(self));
    TreeIndex().ForgetLinkTargets();
    FOwner->Invalidate(true, "Property ComponentIndex changed");
    FOwner->Modification();
}

bool TDNode::ChildOf(const TDNode& ancestor) const {
    const TDNode* owner = FOwner;
    while (owner && owner != &ancestor) {
        owner = owner->FOwner;
    }
    return owner != nullptr;
}

TDNode& TDNode::InsertComponent(TNodePtr component) {
    TDNode& child = *component;
    TTreeIndex* index = ListingIndex();
    child.FIndex.reset();
    child.FOwner = this;
    FComponents.push_back(std::move(component));
    if (index) {
        index->AddSubtree(child);
    }
    Invalidate(true, QStringLiteral("Inserted component"));
    Modification();
    return child;
}

TDNode& TDNode::InsertComponent(TDNode& component) {
    if (component.GetComponentIndex() < 0 || &component == this || ChildOf(component)) {
        throw EAssertionFailed();
    }
    return InsertComponent(component.Extract());
}

TNodePtr TDNode::Extract() {
    const int position = GetComponentIndex();
    if (position < 0) {
        return nullptr;
    }
    if (TTreeIndex* index = ListingIndex()) {
        index->RemoveSubtree(*this);
    }
    TDNode& owner = *std::exchange(FOwner, nullptr);
    TNodePtr self = std::move(owner.FComponents[position]);
    owner.FComponents.erase(owner.FComponents.begin() + position);
    owner.Modification();
    owner.Invalidate(true, "Extracted");
    DeleteControllers();
    return self;
}

void TDNode::Free() {
    Extract().reset();
}

void TDNode::Clear() {
    if (FComponents.empty()) {
        return;
    }
    if (TTreeIndex* index = ListingIndex()) {
        for (const TNodePtr& child : FComponents) {
            index->RemoveSubtree(*child);
        }
    }
    std::exchange(FComponents, {}).clear();
    Modification();
    Invalidate(true, "Extracted");
}

void TDNode::MakeTemporaryCopy() {
    if (TTreeIndex* index = ListingIndex()) {
        index->RemoveSubtree(*this);
    }
    FTemporaryCopy = true;
}

bool TDNode::IsLoading() const {
    return FLoading || (FIsDelegate && FOwner->IsLoading());
}

void TDNode::AfterLoad() {
    if (Numbered) {
        SetName(GetAutoName());
    }
    for (const TNodePtr& child : FComponents) {
        child->AfterLoad();
    }
}

void TDNode::BeforeCloseAll() {
    ForAllOfType(Class(), &TDNode::BeforeClose, eIncludeSelf);
}

TTreeIndex& TDNode::TreeIndex() const {
    TDNode& root = GetRootComponent();
    if (!root.FIndex) {
        root.FIndex = std::make_unique<TTreeIndex>();
        root.FIndex->AddSubtree(root);
    }
    return *root.FIndex;
}

TTreeIndex* TDNode::ListingIndex() const {
    for (const TDNode* node = this; node; node = node->FOwner) {
        if (node->FTemporaryCopy || node->FIsDelegate || node->FDestroying) {
            return nullptr;
        }
    }
    return &TreeIndex();
}

QString TDNode::LogMessage(TLogType logType, int msgNumber, const QString& msg, bool show) const {
    return AddLogMessage(FIsDelegate ? FOwner->FID : FID, logType, msgNumber, msg, show);
}

void TDNode::LogError(const std::exception& error, bool show) const {
    LogMessage(ltSystemError, 0, error.what(), show);
}

void TDNode::TraceMessage(const QString& msg) const {
    if (TDNodeContext* context = GetContext()) {
        context->TraceMessage(QString("%1(%2): %3").arg(GetName(), ClassName(), msg));
    }
}

TDNode* CommonOwner(TDNode* first, TDNode* second) {
    if (!first || !second) {
        return first ? first : second;
    }
    while (first && first != second && !second->ChildOf(*first)) {
        first = first->GetOwner();
    }
    return first;
}

} // namespace vumo::editor
