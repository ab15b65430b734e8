#pragma once

#include <QSplitter>
#include <optional>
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

    QTreeWidget* const ActiveApplicationsOutline = new QTreeWidget;
    TPropertyGrid* const ComponentInspector = new TPropertyGrid(132);

private:
    /// Keeps its application's block open, which the views of its buses point into.
    struct TListed {
        driver::TVumoApp Application;
        std::vector<driver::TVumoBusStatus> Buses = Application.ListedBuses();
    };

    [[nodiscard]] TGridRows SelectedRows() const;

    /// In the order of the outline.
    std::vector<TListed> FListed;
    std::optional<std::int32_t> LastUpdateCount;
};

} // namespace vumo::tray
