#pragma once

#include "editor/model/classes/property.hpp"

// What both property windows go by.
namespace vumo::editor {

/// Whether the user's rights show the property.
bool IsPropertyVisible(const TDNode& node, const TrtProperty& property);
/// Whether the node's locks, or else the user's rights, let it be changed.
bool IsPropertyWritable(const TDNode& node, const TrtProperty& property);
/// Empty for a property without one.
QString PropertyCategory(const TDNode& node, const TrtProperty& property);
/// Whether its value must not be readable on the screen.
bool IsPropertySecret(const TDNode& node, const TrtProperty& property);
/// What stands for the value of such a property.
QString MaskedText(const QString& secret);

/// The state of a node's own properties before a window edits them in place.
class TPropertyBackup {
public:
    explicit TPropertyBackup(TDNode& node);

    /// To keep is to count a modification, if anything differs. Otherwise the node and its document's Modified flag
    /// are put back, and the undo step that is open forgets the changes.
    void Finish(bool keep) const;

private:
    QByteArray Snapshot() const;

    TDNode& FNode;
    QByteArray BackupStream;
    bool FWasModified;
};

} // namespace vumo::editor
