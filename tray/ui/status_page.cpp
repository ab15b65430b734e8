#include "tray/ui/status_page.hpp"

#include <QDateTime>
#include <QLocale>

#include "driver/status/fields.hpp"

namespace vumo::tray {
namespace {

constexpr int OutlineWidth = 153;

std::string LocalDateText(std::chrono::local_seconds time) {
    // It is local already, so no zone may be applied to it.
    const auto moment = QDateTime::fromSecsSinceEpoch(time.time_since_epoch().count(), Qt::UTC);
    const QLocale locale;
    auto text = locale.toString(moment.date(), QLocale::ShortFormat);
    if (moment.time() != QTime(0, 0)) {
        const auto withoutZone = locale.timeFormat(QLocale::LongFormat).remove('t').trimmed();
        text += ' ' + locale.toString(moment.time(), withoutZone);
    }
    return text.toStdString();
}

} // namespace

TStatusPage::TStatusPage() {
    ActiveApplicationsOutline->setHeaderHidden(true);
    ActiveApplicationsOutline->setIndentation(12);
    ActiveApplicationsOutline->setUniformRowHeights(true);
    connect(ActiveApplicationsOutline, &QTreeWidget::itemSelectionChanged, this, &TStatusPage::UpdateValues);

    auto readOnly = ComponentInspector->palette();
    readOnly.setColor(QPalette::Base, readOnly.color(QPalette::Button));
    ComponentInspector->setPalette(readOnly);

    addWidget(ActiveApplicationsOutline);
    addWidget(ComponentInspector);
    setChildrenCollapsible(false);
    setStretchFactor(1, 1);
    setSizes({OutlineWidth, 1});
}

void TStatusPage::UpdateActiveApplications(const driver::TVumoApplications& table) {
    const auto updateCount = table.UpdateCount();
    if (std::exchange(LastUpdateCount, updateCount) == updateCount) {
        return;
    }
    ActiveApplicationsOutline->clear();
    ComponentInspector->Update({});
    FBusesOfEach.clear();
    FApplications = table.CreateAppClients();

    const QIcon applicationImage(":/tray/application.svg");
    const QIcon serialImage(":/tray/serial_bus.svg");
    const QIcon netImage(":/tray/network_bus.svg");
    QList<QTreeWidgetItem*> nodes;
    for (const auto& application : FApplications) {
        auto* node = nodes.emplace_back(new QTreeWidgetItem({QString::fromStdString(application.Application())}));
        node->setIcon(0, applicationImage);
        for (const auto& bus : FBusesOfEach.emplace_back(application.ListedBuses())) {
            auto* child = new QTreeWidgetItem(node, {QString::fromStdString(bus.GetName())});
            child->setIcon(0, bus.IsSerial() ? serialImage : netImage);
        }
    }
    ActiveApplicationsOutline->addTopLevelItems(nodes);
    ActiveApplicationsOutline->expandAll();
}

void TStatusPage::UpdateValues() {
    ComponentInspector->Update(SelectedRows());
}

TGridRows TStatusPage::SelectedRows() const {
    const auto node = ActiveApplicationsOutline->selectionModel()->selectedRows().value(0);
    if (!node.isValid()) {
        return {};
    }
    if (!node.parent().isValid()) {
        return ApplicationRows(FApplications.at(node.row()));
    }
    return BusRows(FBusesOfEach.at(node.parent().row()).at(node.row()), driver::GetMsTick(), LocalDateText);
}

} // namespace vumo::tray
