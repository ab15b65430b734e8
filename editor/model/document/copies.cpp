#include "editor/model/support/errors.hpp"
#include "editor/model/tree/node_factory.hpp"

namespace vumo::editor {

void TDNode::CopyFrom(const TDNode& source, bool deep, bool copyID, bool ignoreTypeCheck) {
    CheckAssumption(ignoreTypeCheck || InheritsFrom(source.ClassType()));
    if (copyID) {
        MakeTemporaryCopy();
    }
    LoadFromXmlStream(
        source.SaveToXmlStream({.IncludeSubComponents = deep, .SaveDefaultValues = true, .SaveID = copyID}));
    ForAllOfType(Class(), &TDNode::AfterCopy, eIncludeSelf);
}

TDNode& TDNode::Replicate(bool deep, bool copyID) {
    CheckAssumption(FOwner);
    TDNode* copy = CreateNode(ClassType(), *FOwner);
    CheckAssumption(copy);
    copy->CopyFrom(*this, deep, copyID);
    copy->SetName(copy->GetUniqueName(GetName() + " - copy 1"));
    return *copy;
}

bool TDNode::EqualTo(const TDNode& another, bool deep) const {
    const TSaveOptions withoutIDs{.IncludeSubComponents = deep, .SaveID = false};
    return SaveToXmlStream(withoutIDs) == another.SaveToXmlStream(withoutIDs);
}

} // namespace vumo::editor
