#pragma once

#include <QPointer>
#include <QTreeWidget>
#include <functional>

#include "tray/model/grid_rows.hpp"

namespace vumo::tray {

/// Rows of name and value, in which an object is a row that opens. It is read-only until it is given `TEditing`.
class TPropertyGrid : public QTreeWidget {
public:
    struct TEditing {
        /// The edit field was filled or typed in.
        std::function<void()> OnChangeValue;
        /// Gives the message with which the text is refused, if it is.
        std::function<std::expected<void, std::string>(const std::string& path, const std::string& text)> OnSetValue;
        std::function<void(const std::string& message)> OnRefused;
    };

    explicit TPropertyGrid(int nameWidth);

    void EnableEditing(TEditing editing);

    /// With the same paths as before, only the values change: what is open, selected and in view stays.
    void Update(TGridRows rows);

    /// Takes what stands in an open edit field; false when that was refused.
    bool CommitEdit();
    void CancelEdit();

    [[nodiscard]] QTreeWidgetItem* ItemAt(std::string_view path) const;

private:
    class TDelegate;

    void Rebuild();
    [[nodiscard]] const TGridRow* RowOf(const QModelIndex& index) const;
    bool Take(const QModelIndex& index, const QString& text);

    TGridRows FRows;
    /// The item of each row.
    std::vector<QTreeWidgetItem*> FItems;
    TEditing FEditing;
    QPointer<QWidget> FEditor;
    bool FWasRefused = false;
};

} // namespace vumo::tray
