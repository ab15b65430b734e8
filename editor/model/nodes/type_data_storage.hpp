#pragma once

#include <QMap>

#include "editor/model/tree/node.hpp"

namespace vumo::editor {

/// The invisible node that carries the running numbers of automatic names in a document.
class TTypeDataStorage : public TDNode {
    VUMO_NODE_CLASS(TDNode)

    /// Lines of "TClass=number".
    QStringList GetClassHighestNumbers() const;
    /// Reading a document leaves the running numbers as they are. Its lines are only kept to be written back.
    void SetClassHighestNumbers(const QStringList& lines);

    bool ForceSaveDefaultValues(const QString& attribute) const override;

protected:
    void Create() override;

private:
    QMap<QString, int> FNumbersRead;
};

} // namespace vumo::editor
