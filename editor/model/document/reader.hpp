#pragma once

#include <QHash>

#include <pugixml.hpp>

#include "editor/model/tree/node.hpp"

namespace vumo::editor {

/// Reads one top element of a document into a node. It goes on past whatever it cannot read, and logs it.
class TDocumentReader {
public:
    enum class TIDs {
        /// Only an ID that another node of the tree already has is replaced.
        Keep,
        /// The element is a template that may be added many times.
        Fresh,
    };

    explicit TDocumentReader(TIDs ids = TIDs::Keep) : FIDs(ids) {}

    /// False when the element could become neither the node nor a child of it.
    bool Read(TDNode& node, pugi::xml_node element, TLoadFromKinds kinds = {lfkSelf});

    /// "TFireCell" for Type="FireCell".
    static QString ClassNameOf(pugi::xml_node element);
    /// Null when no node of a document can be of that class.
    static const TDNodeClass* ClassOf(pugi::xml_node element);
    /// Tells the user that the element, with all below it, does not become a child of `owner`.
    static void ReportLeftOut(const TDNode& owner, pugi::xml_node element);

private:
    void LoadFromXml(TDNode& node, pugi::xml_node element, int depth, bool withAttributes = true);
    bool LoadAndCreateFromXml(TDNode& owner, pugi::xml_node element, int depth);
    void ReadAttribute(TDNode& node, pugi::xml_attribute attribute);
    bool ReadProperty(TDNode& node, std::string_view name, QString text);
    void ReadID(TDNode& node, const QString& id);
    void RemapLinks(TDNode& node) const;

    TIDs FIDs;
    /// The outermost node whose IDs are being replaced. Links inside it follow to the new IDs; others do not.
    const TDNode* FRenumbered = nullptr;
    QHash<QString, QString> FNewIDs;
};

/// Reads a document that another node was written to into `node`, whose nodes keep the IDs that they were made with.
/// Links between the nodes of the document follow them; links to other nodes stay. Whatever cannot be read is logged.
void LoadCopyFromXmlStream(TDNode& node, const QByteArray& document);

} // namespace vumo::editor
