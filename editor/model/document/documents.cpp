#include "editor/model/document/documents.hpp"

#include <QFile>

#include "editor/model/classes/node_class.hpp"
#include "editor/model/document/reader.hpp"
#include "editor/model/host.hpp"
#include "editor/model/support/errors.hpp"
#include "editor/model/support/files.hpp"
#include "editor/model/tree/node_factory.hpp"

namespace vumo::editor {
namespace {

constexpr int ErrorReadingFile = 1;

/// Text that is not well-formed XML.
class EParseError : public EModelError {
public:
    using EModelError::EModelError;
};

/// A parsed document. Its faults are logged under the ID of the node that is to receive it.
class TDocument {
public:
    TDocument(const QByteArray& bytes, QString id) : FID(std::move(id)) {
        // Line breaks in an attribute are lines of a list, whether or not the writer escaped them.
        const auto parsed = FDocument.load_buffer(bytes.data(), static_cast<std::size_t>(bytes.size()),
                                                  pugi::parse_default & ~pugi::parse_wconv_attribute);
        if (!parsed) {
            throw EParseError(QString("%1 at offset %2").arg(parsed.description()).arg(parsed.offset));
        }
    }

    pugi::xml_node Root() const { return FDocument.document_element(); }

    /// Throws EAssumption when there is none.
    pugi::xml_node TopElement(const char* missingRootText) const {
        Require(std::string_view(Root().name()) == "VUMO", missingRootText);
        Require(!Root().child("Component").empty(), "Invalid or missing component element");
        return Root().child("Component");
    }

private:
    void Require(bool condition, const char* complaint) const {
        if (!condition) {
            AddLogMessage(FID, ltSystemError, 0, complaint, true);
        }
        CheckAssumption(condition);
    }

    QString FID;
    pugi::xml_document FDocument;
};

bool Load(TDNode& node, const QByteArray& bytes, TLoadFromKinds kinds) {
    const TDocument document(bytes, node.GetID());
    return TDocumentReader().Read(node, document.TopElement("Invalid or missing root element (VUMO) in XML root"),
                                  kinds);
}

TDNode* AddFromTemplate(TDNode& owner, const TDNodeClass& type, pugi::xml_node element) {
    TDNode* child = CreateNode(type, owner);
    if (child) {
        TDocumentReader(TDocumentReader::TIDs::Fresh).Read(*child, element);
    }
    return child;
}

/// Runs `create` on the document's top element and its class. Logs why, when that gives no node.
template <class Create>
auto CreateFrom(const std::function<QByteArray()>& read, const QString& id, int failureNumber, const QString& failure,
                Create create) {
    decltype(create(TDNode::Class(), pugi::xml_node())) node = nullptr;
    try {
        const TDocument document(read(), id);
        const pugi::xml_node element = document.TopElement("Invalid or missing root element (VUMO)");
        if (const TDNodeClass* type = TDocumentReader::ClassOf(element)) {
            node = create(*type, element);
        }
    } catch (const std::exception& error) {
        LogError(error, id);
    }
    if (!node) {
        AddLogMessage(id, ltSystemError, failureNumber, failure, true);
    }
    return node;
}

template <class Create>
auto CreateFromFile(const QString& fileName, const QString& id, Create create) {
    auto node =
        CreateFrom([&] { return ReadFile(fileName); }, id, ErrorReadingFile, "Error reading file " + fileName, create);
    if (node) {
        node->SetSourceFileName(fileName);
    }
    return node;
}

template <class Create>
auto CreateFromStream(const QByteArray& bytes, const QString& id, Create create) {
    return CreateFrom([&] { return bytes; }, id, 0, "Error reading stream", create);
}

TNodePtr CreateTree(const TDNodeClass& type, pugi::xml_node element) {
    TNodePtr root = NewNode(type);
    if (root) {
        TDocumentReader().Read(*root, element);
    }
    return root;
}

auto AddTo(TDNode& owner) {
    return [&owner](const TDNodeClass& type, pugi::xml_node element) { return AddFromTemplate(owner, type, element); };
}

} // namespace

bool TDNode::LoadFromXmlStream(const QByteArray& document, TLoadFromKinds kinds) {
    try {
        return Load(*this, document, kinds);
    } catch (const EParseError& error) {
        LogMessage(ltError, 0, error.what());
    } catch (const std::exception& error) {
        LogError(error);
    }
    return false;
}

void LoadCopyFromXmlStream(TDNode& node, const QByteArray& bytes) {
    try {
        const TDocument document(bytes, node.GetID());
        TDocumentReader(TDocumentReader::TIDs::Fresh)
            .Read(node, document.TopElement("Invalid or missing root element (VUMO) in XML root"));
    } catch (const std::exception& error) {
        node.LogError(error);
    }
}

bool TDNode::LoadFromXmlFile(const QString& fileName, TLoadFromKinds kinds) {
    if (!QFile::exists(fileName)) {
        return false;
    }
    // Messages about the document name the file, so it counts as the source while it is read.
    const QString previous = std::exchange(FSourceFileName, fileName);
    bool loaded = false;
    try {
        loaded = Load(*this, ReadFile(fileName), kinds);
    } catch (const std::exception& error) {
        LogError(error);
    }
    FSourceFileName = previous;
    if (loaded) {
        SetSourceFileName(fileName);
    }
    return loaded;
}

TDNode* TDNode::AddChildFromXmlFile(const QString& fileName, const TDNodeClass& required) {
    if (!QFile::exists(fileName)) {
        return nullptr;
    }
    try {
        const TDocument document(ReadFile(fileName), FID);
        TDNode* last = nullptr;
        for (const pugi::xml_node element : document.Root().children("Component")) {
            const TDNodeClass* type = TDocumentReader::ClassOf(element);
            if (!type) {
                TDocumentReader::ReportLeftOut(*this, element);
            } else if (type->InheritsFrom(required)) {
                last = AddFromTemplate(*this, *type, element);
            }
        }
        return last;
    } catch (const std::exception& error) {
        LogError(error);
        return nullptr;
    }
}

TNodePtr CreateFromXmlFile(const QString& fileName) {
    return CreateFromFile(fileName, {}, CreateTree);
}

TNodePtr CreateFromXmlStream(const QByteArray& document) {
    return CreateFromStream(document, {}, CreateTree);
}

TDNode* CreateFromXmlFile(const QString& fileName, TDNode& owner) {
    return CreateFromFile(fileName, owner.GetID(), AddTo(owner));
}

TDNode* CreateFromXmlStream(const QByteArray& document, TDNode& owner) {
    return CreateFromStream(document, owner.GetID(), AddTo(owner));
}

std::optional<QString> GetRootComponentInXmlFile(const QString& fileName) {
    try {
        const TDocument document(ReadFile(fileName), {});
        const pugi::xml_node element = document.Root().child("Component");
        CheckAssumption(std::string_view(document.Root().name()) == "VUMO" && element, fileName);
        return TDocumentReader::ClassNameOf(element);
    } catch (const std::exception& error) {
        LogError(error);
        return std::nullopt;
    }
}

} // namespace vumo::editor
