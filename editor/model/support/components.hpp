#pragma once

#include <QString>

class QObject;
struct QMetaObject;

// Support for the windows' own object trees.
namespace vumo::editor {

/// The match number `index` (from 0) among `root` and its descendants whose class is exactly `type`.
QObject* FindComponentByClass(QObject* root, const QMetaObject& type, int index = 0);

/// An object name that no sibling of `component` has, ignoring case. An empty base stands for the class name and "1".
QString MakeUniqueName(const QObject& component, QString base);

} // namespace vumo::editor
