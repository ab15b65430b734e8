#pragma once

#include "editor/model/tree/node.hpp"

// The operations on documents that need no node to start from. The others are members of TDNode.
namespace vumo::editor {

/// A new tree of whatever class the document says. A failure is logged and shown, and gives null.
TNodePtr CreateFromXmlFile(const QString& fileName);
TNodePtr CreateFromXmlStream(const QByteArray& document);
/// The same as a new child of `owner`, under fresh IDs.
TDNode* CreateFromXmlFile(const QString& fileName, TDNode& owner);
TDNode* CreateFromXmlStream(const QByteArray& document, TDNode& owner);

/// The class name of the file's top node, without loading it. A failure is logged.
std::optional<QString> GetRootComponentInXmlFile(const QString& fileName);

/// While it lives, its procedure is called with each node whose subtree has been written to a document.
class TProgressProcedure {
public:
    explicit TProgressProcedure(std::function<void(const TDNode&)> procedure);
    ~TProgressProcedure();

    TProgressProcedure(const TProgressProcedure&) = delete;
    TProgressProcedure& operator=(const TProgressProcedure&) = delete;

private:
    friend class TDocumentWriter;

    std::function<void(const TDNode&)> FProcedure;
};

} // namespace vumo::editor
