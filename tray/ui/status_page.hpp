#pragma once

#include <QSplitter>
#include <optional>
#include <span>
#include <vector>

#include "tray/ui/property_grid.hpp"

namespace vumo::tray {

/// The outline of applications and their buses, beside the values of the one that is selected.
class TStatusPage : public QSplitter {
public:
    TStatusPage();

    /// Builds the outline anew, which loses the selection, but only when something has come or gone.
    void UpdateActiveApplications(const driver::TVumoApplications& table);

    /// Reads the selected item's values again.
    void UpdateValues();

    /// Those of the outline, until it is next built.
    [[nodiscard]] std::span<const driver::TVumoApp> Applications() const { return FApplications; }

    QTreeWidget* const ActiveApplicationsOutline = new QTreeWidget;
    TPropertyGrid* const ComponentInspector = new TPropertyGrid(132);

private:
    [[nodiscard]] TGridRows SelectedRows() const;

    /// In the order of the outline. They keep the blocks open that the views of their buses point into.
    std::vector<driver::TVumoApp> FApplications;
    std::vector<std::vector<driver::TVumoBusStatus>> FBusesOfEach;
    std::optional<std::int32_t> LastUpdateCount;
};

} // namespace vumo::tray
