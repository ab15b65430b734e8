#include "editor/model/document/reader.hpp"

#include "editor/model/classes/node_class.hpp"
#include "editor/model/classes/property_text.hpp"
#include "editor/model/host.hpp"
#include "editor/model/nodes/reference.hpp"
#include "editor/model/support/text/language_sections.hpp"
#include "editor/model/tree/node_factory.hpp"
#include "editor/model/tree/tree_index.hpp"

namespace vumo::editor {
namespace {

/// Far deeper than any project, and shallow enough for every recursive walk of the tree.
constexpr int MaxDepth = 200;

template <class Visit>
void ForEachDelegate(const TDNode& node, Visit visit) {
    for (const TrtProperty& property : node.ClassType().Properties()) {
        if (property.Kind == tkDelegate) {
            visit(*property.GetNode(node));
        }
    }
}

} // namespace

QString TDocumentReader::ClassNameOf(pugi::xml_node element) {
    return u'T' + QString::fromUtf8(element.attribute("Type").as_string("DNode"));
}

const TDNodeClass* TDocumentReader::ClassOf(pugi::xml_node element) {
    const TDNodeClass* type = FindNodeClass(ClassNameOf(element));
    return type && !type->IsDelegate() ? type : nullptr;
}

void TDocumentReader::ReportLeftOut(const TDNode& owner, pugi::xml_node element) {
    const char* reason = ClassOf(element) ? "is nested too deeply" : "has an unknown type";
    owner.LogMessage(ltSystemError, 0,
                     QString(R"(Component "%1" (%2) %3 and was left out)")
                         .arg(element.attribute("Name").value(), element.attribute("Type").value(), reason));
}

bool TDocumentReader::Read(TDNode& node, pugi::xml_node element, TLoadFromKinds kinds) {
    if (FIDs == TIDs::Fresh) {
        FRenumbered = &node;
    }
    const TDNodeClass* type = ClassOf(element);
    bool read = true;
    if (type && node.InheritsFrom(*type) && !kinds.Contains(lfkChild)) {
        LoadFromXml(node, element, 0, !kinds.Contains(lfkSubcomponentsOnly));
    } else {
        node.FLoading = true;
        read = LoadAndCreateFromXml(node, element, 1);
        node.FLoading = false;
    }
    node.ResolveReferences();
    if (FIDs == TIDs::Fresh) {
        node.ForAllOfType(TDNode::Class(), &TDNode::AfterCopy, eIncludeSelf);
    }
    // No view has heard of anything that happened while the node was loading.
    node.Invalidate(true, "Loaded");
    return read;
}

void TDocumentReader::LoadFromXml(TDNode& node, pugi::xml_node element, int depth, bool withAttributes) {
    node.FLoading = true;
    if (withAttributes) {
        node.BeforeLoad();
        for (const pugi::xml_attribute attribute : element.attributes()) {
            ReadAttribute(node, attribute);
        }
    }
    for (const pugi::xml_node child : element.children("Component")) {
        LoadAndCreateFromXml(node, child, depth + 1);
    }
    if (FRenumbered == &node) {
        node.ForAllOfType(TDNode::Class(), [this](TDNode& inner) { RemapLinks(inner); }, eIncludeSelf);
        FRenumbered = nullptr;
        FNewIDs.clear();
    }
    node.Modification();
    node.OnStopLoadSubComponents();
    node.FLoading = false;
}

bool TDocumentReader::LoadAndCreateFromXml(TDNode& owner, pugi::xml_node element, int depth) {
    const TDNodeClass* type = ClassOf(element);
    if (!type || depth > MaxDepth) {
        ReportLeftOut(owner, element);
        return false;
    }
    TDNode* child = CreateNode(*type, owner);
    if (!child) {
        return false;
    }
    if (TDNode* existing = owner.OnNewSubComponent(*child)) {
        std::exchange(child, existing)->Free();
    }
    LoadFromXml(*child, element, depth);
    return true;
}

void TDocumentReader::ReadAttribute(TDNode& node, pugi::xml_attribute attribute) {
    const auto reportLoss = [&](const char* reason) {
        node.LogMessage(ltSystemError, 0, QString("%1 (%2 of %3)").arg(reason, attribute.name(), node.ClassName()));
    };
    try {
        if (!ReadProperty(node, attribute.name(), QString::fromUtf8(attribute.value()))) {
            reportLoss(qUtf8Printable(QString("Invalid value '%1'").arg(attribute.value())));
        }
    } catch (const std::exception& error) {
        reportLoss(error.what());
    }
}

bool TDocumentReader::ReadProperty(TDNode& node, std::string_view name, QString text) {
    const std::size_t dot = name.find('.');
    const TrtProperty* property = node.ClassType().FindProperty(name.substr(0, dot));
    if (!property) {
        // Other writers add attributes of their own.
        return true;
    }
    if (property->Name == u"ID") {
        ReadID(node, text);
        return true;
    }
    if (property->Kind == tkString) {
        std::erase_if(node.OriginalStringPropertiesLang, [&](const auto& entry) { return entry.first == property; });
        if (HasLanguageSections(text) && !Options().LoadAllLanguageStrings) {
            node.OriginalStringPropertiesLang.emplace_back(property, text);
            text = FindLanguageSection(text);
        }
    }
    if (PropertyFromText(node, *property, text)) {
        return true;
    }
    return property->Kind == tkDelegate && dot != name.npos &&
           ReadProperty(*property->GetNode(node), name.substr(dot + 1), text);
}

void TDocumentReader::ReadID(TDNode& node, const QString& id) {
    if (id.isEmpty() || node.FIsDelegate) {
        return;
    }
    const TTreeIndex* index = node.ListingIndex();
    const TDNode* holder = index ? index->WithID(id) : nullptr;
    if (FIDs == TIDs::Keep && (!holder || holder == &node)) {
        node.SetID(id);
        return;
    }
    // The node keeps the ID that it was made with.
    FRenumbered = FRenumbered ? FRenumbered : &node;
    if (!FNewIDs.contains(id)) {
        FNewIDs.insert(id, node.GetID());
    }
}

void TDocumentReader::RemapLinks(TDNode& node) const {
    if (auto* reference = ObjectAs<TReference>(&node); reference && FNewIDs.contains(reference->GetTargetText())) {
        reference->SetRealTargetID(FNewIDs.value(reference->GetTargetText()));
    }
    for (auto& [property, id] : node.ResolveList) {
        id = FNewIDs.value(id, id);
    }
    ForEachDelegate(node, [this](TDNode& delegate) { RemapLinks(delegate); });
}

void TDNode::AddUnresolvedLink(const TrtProperty& property, const QString& id) {
    ResolveList.emplace_back(&property, id);
}

void TDNode::ResolveReferences() {
    for (const auto& [property, id] : std::exchange(ResolveList, {})) {
        TDNode* target = GetRootComponent().FindByID(id);
        try {
            property->Set(*this, target ? target : OnResolveReference(property->Name, id));
        } catch (const std::exception& error) {
            LogError(error);
        }
    }
    ForEachDelegate(*this, [](TDNode& delegate) { delegate.ResolveReferences(); });
    for (const TNodePtr& child : FComponents) {
        child->ResolveReferences();
    }
}

TDNode* TDNode::OnResolveReference(const QString&, const QString& id) const {
    return GetRootComponent().FindByID(id);
}

} // namespace vumo::editor
