#pragma once

#include "fieldapp/app/controls/module_table/module_table_model.hpp"

namespace vumo::field {

/// The table of the addresses at which the last search found something.
class SearchResultsModel : public vumo::field::ModuleTableModel {
    Q_OBJECT
    QML_ELEMENT
    /// Stands in place of an empty table.
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY emptyTextChanged)
    /// Stays above the rows of a search that was cut short, saying why and where it went blind; empty otherwise.
    Q_PROPERTY(QString cutShortText READ cutShortText NOTIFY emptyTextChanged)

public:
    QString emptyText() const;
    QString cutShortText() const;

    CellValue getCellValue(RowId row, TextColumn column) const override;
    std::optional<TimeStamp> getCellReadTime(RowId row, TextColumn column) const override;
    StatusBitValue getStatusBitValue(RowId row, PrimaryStatusBit bit) const override;
    bool isStatusUpdating(RowId row) const override;
    std::optional<TimeStamp> getStatusReadTime(RowId row) const override;
    bool isDffOpen(RowId row) const override;
    bool isIdentifying(RowId row) const override;
    std::optional<ShownFunctionTest> getFunctionTestStatus(RowId row) const override;
    std::optional<VumoDeviceType> getDeviceType(RowId row) const override;
    ModuleCapabilities buildCapabilities(RowId row) override;

signals:
    void emptyTextChanged();

private:
    void start() override;
    void updateColumns();
    const FoundSearchResult* moduleOf(RowId row) const;
};

} // namespace vumo::field
