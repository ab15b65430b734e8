#include <unordered_map>

#include <pugixml.hpp>

#include "editor/model/classes/node_class.hpp"
#include "editor/model/classes/property_text.hpp"
#include "editor/model/document/documents.hpp"
#include "editor/model/nodes/reference.hpp"
#include "editor/model/support/files.hpp"
#include "editor/model/support/language_sections.hpp"
#include "editor/model/support/text.hpp"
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

void SetAttribute(pugi::xml_node element, const char* name, const QString& value) {
    element.append_attribute(name).set_value(value.toUtf8().constData());
}

class TByteArrayWriter : public pugi::xml_writer {
public:
    void write(const void* data, std::size_t size) override {
        Bytes.append(static_cast<const char*>(data), static_cast<qsizetype>(size));
    }

    QByteArray Bytes;
};

} // namespace

class TDocumentWriter {
public:
    TDocumentWriter(const TDNode& top, const TSaveOptions& options) : FTop(top), FOptions(options) {}

    QByteArray Write() const {
        pugi::xml_document document;
        pugi::xml_node declaration = document.append_child(pugi::node_declaration);
        declaration.append_attribute("version") = "1.0";
        declaration.append_attribute("encoding") = "UTF-8";
        pugi::xml_node root = document.append_child("VUMO");
        root.append_child("File").append_attribute("Version") = "0";
        SaveToXml(FTop, root);

        TByteArrayWriter output;
        document.save(output, "  ", pugi::format_default, pugi::encoding_utf8);
        return std::move(output.Bytes);
    }

private:
    void SaveToXml(const TDNode& node, pugi::xml_node parent) const {
        const pugi::xml_node element = parent.append_child("Component");
        if (&node.ClassType() != &TDNode::Class()) {
            SetAttribute(element, "Type", StripClassPrefix(node.ClassName()));
        }
        if (node.Is<TReference>()) {
            WriteReference(node, element);
        } else {
            WriteProperties(node, element);
        }
        for (const TNodePtr& child : node.Components()) {
            if (FOptions.IncludeSubComponents && !child->FTemporaryCopy && !child->FDeletionPosted) {
                SaveToXml(*child, element);
            }
        }
        for (const TProgressProcedure* progress : progressProcedures) {
            progress->FProcedure(node);
        }
    }

    void WriteReference(const TDNode& reference, pugi::xml_node element) const {
        if (FOptions.SaveEveryID) {
            SetAttribute(element, "ID", reference.GetID());
        }
        SetAttribute(element, "TargetID", reference.GetStoredText().value_or(QString()));
    }

    void WriteProperties(const TDNode& node, pugi::xml_node element) const {
        for (const TAttribute& attribute : AttributesOf(node.ClassType())) {
            try {
                const QString text =
                    TextOf(attribute.Delegate ? *attribute.Delegate->GetNode(node) : node, *attribute.Property);
                if (IsWritten(node, attribute, text)) {
                    SetAttribute(element, attribute.XmlName.c_str(), text);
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
            return !text.isEmpty();
        }
        if (&node == &FTop && attribute.Name == u"OriginalSourceFileName") {
            // That is this very file. Writing it would make a project differ just for having been opened.
            return false;
        }
        return text != attribute.DefaultText || node.ForceSaveDefaultValues(attribute.Name);
    }

    const TDNode& FTop;
    TSaveOptions FOptions;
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
