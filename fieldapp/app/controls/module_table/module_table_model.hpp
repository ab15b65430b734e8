#pragma once

#include <optional>

#include "fieldapp/app/controls/communication_error_text.hpp"
#include "fieldapp/app/controls/module_table/cells/cell_content.hpp"
#include "fieldapp/app/controls/module_table/columns/table_columns.hpp"
#include "fieldapp/app/controls/module_table/event_fade.hpp"
#include "fieldapp/app/controls/module_table/row_list_model.hpp"
#include "fieldapp/app/controls/module_table/row_modal_controller.hpp"
#include "fieldapp/app/vumo/records/module_capabilities.hpp"
#include "fieldapp/app/window/view_model.hpp"

namespace vumo::field {

/// A function test as the prefix of a row shows it.
struct ShownFunctionTest {
    FunctionTestStatus status;
    /// The last moment at which an outcome is shown.
    std::optional<TimeStamp> until;
};

/// What a `ModuleTable` shows: rows, columns, the focused row, and the row's menu and modal.
///
/// It holds no module data. An owner derives from it, overrides the readers that apply, calls `start` of this class
/// from its own, and reports changes through the protected functions. Only visible rows call the readers.
class ModuleTableModel : public vumo::field::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each table has a model of its own kind.")
    Q_PROPERTY(vumo::field::RowListModel* rows READ rows CONSTANT)
    Q_PROPERTY(vumo::field::TableColumns* columns READ columns CONSTANT)
    Q_PROPERTY(vumo::field::RowModalController* rowModal READ rowModal CONSTANT)
    /// The height of the gap that a moved module has left, from 1 to 0.
    Q_PROPERTY(vumo::field::EventFade* placeholder READ placeholder CONSTANT)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY rowMarksChanged)
    /// -1 for none.
    Q_PROPERTY(int focusedIndex READ focusedIndex NOTIFY rowMarksChanged)
    /// The row whose menu is open; 0 for none.
    Q_PROPERTY(double menuRow READ menuRow WRITE setMenuRow NOTIFY rowMarksChanged)

public:
    RowListModel* rows() { return &rows_; }
    TableColumns* columns() { return &columns_; }
    RowModalController* rowModal() { return &rowModal_; }
    EventFade* placeholder() { return &placeholder_; }
    bool isEmpty() const { return rows_.rowCount() == 0; }
    using ViewModel::clock;
    /// The way onto the bus, which some errors of the cells name.
    BusLink busLink() const;

    // The readers

    virtual CellValue getCellValue(RowId row, TextColumn column) const = 0;
    virtual std::optional<TimeStamp> getCellReadTime(RowId /*row*/, TextColumn /*column*/) const { return {}; }
    virtual StatusBitValue getStatusBitValue(RowId /*row*/, PrimaryStatusBit /*bit*/) const { return {}; }
    /// Whether the row's status is read continuously.
    virtual bool isStatusUpdating(RowId /*row*/) const { return false; }
    virtual std::optional<TimeStamp> getStatusReadTime(RowId /*row*/) const { return {}; }
    virtual bool isDffOpen(RowId /*row*/) const { return false; }
    virtual bool isIdentifying(RowId /*row*/) const { return false; }
    virtual std::optional<ShownFunctionTest> getFunctionTestStatus(RowId /*row*/) const { return {}; }
    virtual std::optional<VumoDeviceType> getDeviceType(RowId /*row*/) const { return {}; }
    /// From then on the row lights up for a second.
    virtual std::optional<TimeStamp> getHighlightTime(RowId /*row*/) const { return {}; }
    virtual ModuleCapabilities buildCapabilities(RowId /*row*/) { return NoModuleCapabilities; }

    // The marks that single rows carry. They go by id, so they stay with a module that moves or scrolls out of sight.

    RowId focusedRow() const { return focusedRow_; }
    int focusedIndex() const { return rows_.indexOf(focusedRow_); }
    RowId menuRow() const { return menuRow_; }
    const std::optional<MovedModule<RowId>>& movedModule() const { return movedModule_; }
    /// The row above which the moved module's gap stands.
    RowId rowBelowPlaceholder() const { return rowBelowPlaceholder_; }

    void setFocusedRow(RowId row);
    void setMenuRow(RowId row);
    /// Lights the row up, and leaves a closing gap where it stood if it has just been moved or removed.
    void setMovedModule(MovedModule<RowId> moved);
    /// The row below, or above the last one.
    RowId nextRowToFocus(RowId row) const;

    /// Focuses the next (1) or previous (-1) row, or the first or last if none is focused. False past the ends.
    Q_INVOKABLE bool moveFocus(int step);
    Q_INVOKABLE void clearFocus() { setFocusedRow(noRow); }
    Q_INVOKABLE void modifyFocusedAddress();

signals:
    /// The order of the rows, or one of their marks.
    void rowMarksChanged();
    /// What the readers give may have changed for any row.
    void allRowsChanged();

protected:
    void start() override;

    void addRow(RowId row, int index);
    void moveRow(int from, int to);
    void removeRow(int index);
    void clearRows();
    void touchRow(RowId row) { rows_.touch(row); }

private:
    /// Where a row stood before it was moved or removed.
    struct Departure {
        RowId row = noRow;
        int index = 0;
    };

    void dropMarksOfRemovedRows();

    RowListModel rows_;
    TableColumns columns_;
    RowModalController rowModal_;
    EventFade placeholder_{EventFade::layoutChange};
    RowId focusedRow_ = noRow;
    RowId menuRow_ = noRow;
    RowId rowBelowPlaceholder_ = noRow;
    std::optional<MovedModule<RowId>> movedModule_;
    Departure lastDeparture_;
};

} // namespace vumo::field
