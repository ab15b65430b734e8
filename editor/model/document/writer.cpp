#include <unordered_map>

#include "editor/model/classes/node_class.hpp"
#include "editor/model/classes/property_text.hpp"
#include "editor/model/document/documents.hpp"
#include "editor/model/document/element_printer.hpp"
#include "editor/model/nodes/reference.hpp"
#include "editor/model/support/files.hpp"
#include "editor/model/support/text/language_sections.hpp"
#include "editor/model/support/text/text.hpp"
#include "editor/model/tree/node_factory.hpp"

namespace vumo::editor {
namespace {

std::vector<const TProgressProcedure*> progressProcedures;

/// An attribute that the elements of a class can have.
struct TAttribute {
    QString Name;
    std::string XmlName;
    /// The property that holds the delegate to which the attribute belongs; null for the node's own.
    const TrtProperty* Delegate = nullptr;
    const TrtProperty* Property = nullptr;
    /// What a new node has.
    QString DefaultText;
};

void AddDelegateAttributes(std::vector<TAttribute>& attributes, const TrtProperty& property, const TDNode& delegate) {
    for (const TrtProperty* sub : delegate.ClassType().SortedProperties()) {
        if (sub->Stored && sub->Name != "ID" && sub->Name != "Name") {
            attributes.push_back({property.Name + u'.' + sub->Name, property.XmlName + '.' + sub->XmlName, &property,
                                  sub, PropertyToText(delegate, *sub)});
        }
    }
}

std::vector<TAttribute> DescribeAttributes(const TDNodeClass& type) {
    const TNodePtr defaults = NewNode(type);
    if (!defaults) {
        return {};
    }
    std::vector<TAttribute> attributes;
    for (const TrtProperty* property : type.SortedProperties()) {
        const TDNode* delegate = property->Kind == tkDelegate ? property->GetNode(*defaults) : nullptr;
        if (delegate && !delegate->GetStoredText()) {
            AddDelegateAttributes(attributes, *property, *delegate);
        } else if (property->Stored) {
            attributes.push_back(
                {property->Name, property->XmlName, nullptr, property, PropertyToText(*defaults, *property)});
        }
    }
    return attributes;
}

/// In the order in which they are written.
const std::vector<TAttribute>& AttributesOf(const TDNodeClass& type) {
    static std::unordered_map<const TDNodeClass*, std::vector<TAttribute>> cache;
    auto entry = cache.find(&type);
    if (entry == cache.end()) {
        entry = cache.emplace(&type, DescribeAttributes(type)).first;
    }
    return entry->second;
}

/// On the generous side, since memory that is never written to costs nothing.
qsizetype ExpectedSize(const TDNode& top, const TSaveOptions& options) {
    constexpr qsizetype typicalElement = 256;
    constexpr qsizetype elementWithEveryValue = 768;
    const int elements = 1 + (options.IncludeSubComponents ? top.ChildTypeCount(TDNode::Class(), true) : 0);
    return elements * (options.SaveDefaultValues ? elementWithEveryValue : typicalElement);
}

} // namespace

class TDocumentWriter {
public:
    TDocumentWriter(const TDNode& top, const TSaveOptions& options)
        : FTop(top), FOptions(options), FPrinter(ExpectedSize(top, options)) {}

    QByteArray Write() {
        FPrinter.BeginElement("VUMO");
        FPrinter.BeginElement("File");
        FPrinter.AddAttribute("Version", "0");
        FPrinter.EndElement();
        SaveToXml(FTop);
        FPrinter.EndElement();
        return FPrinter.TakeText();
    }

private:
    void SaveToXml(const TDNode& node) {
        FPrinter.BeginElement("Component");
        if (&node.ClassType() != &TDNode::Class()) {
            FPrinter.AddAttribute("Type", StripClassPrefix(node.ClassName()));
        }
        if (node.Is<TReference>()) {
            WriteReference(node);
        } else {
            WriteProperties(node);
        }
        for (const TNodePtr& child : node.Components()) {
            if (FOptions.IncludeSubComponents && !child->FTemporaryCopy && !child->FDeletionPosted) {
                SaveToXml(*child);
            }
        }
        FPrinter.EndElement();
        for (const TProgressProcedure* progress : progressProcedures) {
            progress->FProcedure(node);
        }
    }

    void WriteReference(const TDNode& reference) {
        if (FOptions.SaveEveryID) {
            FPrinter.AddAttribute("ID", reference.GetID());
        }
        FPrinter.AddAttribute("TargetID", reference.GetStoredText().value_or(QString()));
    }

    void WriteProperties(const TDNode& node) {
        for (const TAttribute& attribute : AttributesOf(node.ClassType())) {
            try {
                const QString text =
                    TextOf(attribute.Delegate ? *attribute.Delegate->GetNode(node) : node, *attribute.Property);
                if (IsWritten(node, attribute, text)) {
                    FPrinter.AddAttribute(attribute.XmlName.c_str(), text);
                }
            } catch (const std::exception& error) {
                node.LogError(error);
            }
        }
    }

    /// The property's text, with the language sections that were put aside when it was read.
    static QString TextOf(const TDNode& node, const TrtProperty& property) {
        QString text = PropertyToText(node, property);
        for (const auto& [withSections, wholeText] : node.OriginalStringPropertiesLang) {
            if (withSections == &property) {
                return SetLanguageSection(wholeText, text);
            }
        }
        return text;
    }

    bool IsWritten(const TDNode& node, const TAttribute& attribute, const QString& text) const {
        if (attribute.Name == u"ID") {
            return FOptions.SaveID && (FOptions.SaveEveryID || node.ClassType().StoreID());
        }
        if (FOptions.SaveDefaultValues) {
            return true;
        }
        if (attribute.Name == u"Name") {
            // An empty name is written only where a new node would have one, since reading would restore that.
            return !text.isEmpty() || !attribute.DefaultText.isEmpty();
        }
        if (&node == &FTop && attribute.Name == u"OriginalSourceFileName") {
            // That is this very file. Writing it would make a project differ just for having been opened.
            return false;
        }
        return text != attribute.DefaultText || node.ForceSaveDefaultValues(attribute.Name);
    }

    const TDNode& FTop;
    TSaveOptions FOptions;
    TElementPrinter FPrinter;
};

QByteArray TDNode::SaveToXmlStream(const TSaveOptions& options) const {
    return TDocumentWriter(*this, options).Write();
}

void TDNode::SaveToXmlFile(const QString& fileName, const TSaveOptions& options) const {
    SaveFile(fileName, SaveToXmlStream(options));
}

TProgressProcedure::TProgressProcedure(std::function<void(const TDNode&)> procedure)
    : FProcedure(std::move(procedure)) {
    progressProcedures.push_back(this);
}

TProgressProcedure::~TProgressProcedure() {
    std::erase(progressProcedures, this);
}

} // namespace vumo::editor
