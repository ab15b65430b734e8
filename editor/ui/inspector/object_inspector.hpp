#pragma once

#include <QTreeWidget>
#include <functional>

#include "editor/model/classes/property.hpp"

namespace vumo::editor {

/// The properties of one node in two columns. Every value that is entered goes into the node at once.
class TObjectInspector : public QTreeWidget {
public:
    enum TInspectorColumn { icName, icValue };

    explicit TObjectInspector(TDNode& node);

    /// Called as soon as the user starts to change a value.
    std::function<void()> OnPropertyChanged;

    /// Makes the rows anew.
    void Arrange(bool byCategory);
    /// Commits an open editor.
    void EndEdit();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    class TValueDelegate;

    /// Null for a category's row.
    const TrtProperty* PropertyAt(const QModelIndex& index) const;
    QTreeWidgetItem* CategoryRow(const QString& category);
    void SetValue(const TrtProperty& property, const QString& text);
    /// One value can change others, and what the user may see.
    void Rescan();
    void ShowValue(QTreeWidgetItem& row, const TrtProperty& property) const;

    TDNode& EditComp;
    QHash<const TrtProperty*, QString> FOriginalTexts;
};

} // namespace vumo::editor
