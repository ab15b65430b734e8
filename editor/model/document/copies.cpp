#include "editor/model/document/reader.hpp"
#include "editor/model/support/errors.hpp"
#include "editor/model/tree/node_factory.hpp"

namespace vumo::editor {

void TDNode::CopyFrom(const TDNode& source, bool deep, bool copyID, bool ignoreTypeCheck) {
    CheckAssumption(ignoreTypeCheck || InheritsFrom(source.ClassType()));
    const QByteArray document =
        source.SaveToXmlStream({.IncludeSubComponents = deep, .SaveDefaultValues = true, .SaveID = true});
    if (copyID) {
        MakeTemporaryCopy();
        LoadFromXmlStream(document);
        ForAllOfType(Class(), &TDNode::AfterCopy, eIncludeSelf);
    } else {
        // The IDs show which links lead into the copied subtree, and so to the copy's own nodes.
        LoadCopyFromXmlStream(*this, document);
    }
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
