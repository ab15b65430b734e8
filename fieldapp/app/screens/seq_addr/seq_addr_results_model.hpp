#pragma once

#include "fieldapp/app/controls/module_table/module_table_model.hpp"

namespace vumo::field {

/// The table of the modules that this run has addressed. Its rows offer no actions.
class SeqAddrResultsModel : public vumo::field::ModuleTableModel {
    Q_OBJECT
    QML_ELEMENT

public:
    CellValue getCellValue(RowId row, TextColumn column) const override;
    std::optional<TimeStamp> getCellReadTime(RowId row, TextColumn column) const override;
    std::optional<VumoDeviceType> getDeviceType(RowId row) const override;
    std::optional<TimeStamp> getHighlightTime(RowId row) const override;

private:
    void start() override;
    void removeResult(SeqAddrResultId id, int index);
};

} // namespace vumo::field
