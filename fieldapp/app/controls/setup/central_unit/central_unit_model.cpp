#include "fieldapp/app/controls/setup/central_unit/central_unit_model.hpp"

#include <QDateTime>
#include <algorithm>
#include <array>
#include <chrono>

#include "fieldapp/app/vumo/controller/vumo_controller.hpp"

namespace vumo::field {
namespace {

struct Product {
    std::optional<KnownDeviceType> type;
    const char* title;
    const char* picture;
    int pictureWidth;
};

constexpr std::array products{
    Product{KnownDeviceType::kv2, "VU:LUMIFEX", "kv2", 140}, Product{KnownDeviceType::kv3, "VU:LUMIFEX", "kv3", 140},
    Product{KnownDeviceType::vr2, "VU:KORVEN", "vr2", 316},  Product{KnownDeviceType::u02, "VU:Z-WIRE", "u02", 290},
    Product{KnownDeviceType::j32, "J32", "j32", 171},
};
constexpr Product unknownOnNetwork{std::nullopt, "UNKNOWN DEVICE", "net_unknown", 140};
constexpr Product unknownOnSerialPort{std::nullopt, "UNKNOWN DEVICE", "com_unknown", 171};
constexpr Product silentSerialPort{std::nullopt, "NO ANSWER", "com_unknown", 171};

const Product& productOf(const std::optional<CentralUnitInfo>& info) {
    if (info && info->nothingAnswers) {
        return silentSerialPort;
    }
    const auto type = info && info->type ? info->type->known() : std::nullopt;
    if (const auto* product = std::ranges::find(products, type, &Product::type); product != products.end()) {
        return *product;
    }
    return !info || info->isNet ? unknownOnNetwork : unknownOnSerialPort;
}

/// On a network connection, when the central unit last answered the poll of its bus status, once a poll has failed
/// since.
std::optional<TimeStamp> silentSince(const std::optional<CentralUnitInfo>& info) {
    return info && info->isNet ? info->keptBoolFieldsReadTime : std::nullopt;
}

QString timeOfDay(TimeStamp time) {
    return QDateTime::fromSecsSinceEpoch(std::chrono::system_clock::to_time_t(time)).toString("HH:mm:ss");
}

} // namespace

bool CentralUnitModel::isConnected() const {
    const auto status = state().connectionStatus();
    return status == VumoConnectionStatus::connected || status == VumoConnectionStatus::disconnecting;
}

QString CentralUnitModel::statusText() const {
    if (!isConnected()) {
        return "VUMO Central Unit - Not Connected";
    }
    if (nothingAnswers()) {
        return "VUMO Central Unit - Port Open, Nothing Answered";
    }
    // The connection to the bus server stays open while the central unit behind it does not answer.
    return silentSince(state().centralUnitInfo()) ? "VUMO Central Unit - Connected, Not Answering"
                                                  : "VUMO Central Unit - Connected";
}

bool CentralUnitModel::isBusLent() const {
    return state().anyDffOpen();
}

bool CentralUnitModel::nothingAnswers() const {
    const auto& info = state().centralUnitInfo();
    return isConnected() && info && info->nothingAnswers;
}

bool CentralUnitModel::isReading() const {
    return state().connectionStatus() == VumoConnectionStatus::connected && !state().hasReadCentralUnitInfo();
}

bool CentralUnitModel::showsCard() const {
    return state().connectionStatus() == VumoConnectionStatus::connected && state().hasReadCentralUnitInfo();
}

QString CentralUnitModel::notice() const {
    const auto& info = state().centralUnitInfo();
    if (info && !info->isNet) {
        const auto port = QString::fromStdString(info->stringFields.contains(CentralUnitField::comPort)
                                                     ? info->stringFields.at(CentralUnitField::comPort)
                                                     : std::string());
        if (!info->nothingAnswers) {
            return QString("An adapter answered on %1 when the port was opened.").arg(port);
        }
        return QString(
                   "Neither an adapter nor a module answered on %1 when the port was opened. Check that the adapter is "
                   "plugged in and wired to the bus, and that the bus is powered and not shorted; or disconnect "
                   "and choose another port. An adapter without an echo stays silent until a module answers: a "
                   "search shows whether any does.")
            .arg(port);
    }
    if (const auto since = silentSince(info)) {
        return QString("The central unit has not answered since %1: the card shows what was read until then. If it was "
                       "restarted at another address, disconnect and connect to that one.")
            .arg(timeOfDay(*since));
    }
    if (state().isScanningCentralUnitVumoAddr()) {
        return "Scanning for central unit, please wait...";
    }
    if (info && info->isNet && !info->moduleIdentifier) {
        return "Could not determine central unit VUMO address. It needs to be known to function properly with VUMO "
               "Field Manager. Please report this issue to Dorvane AB";
    }
    return {};
}

bool CentralUnitModel::isNetwork() const {
    const auto& info = state().centralUnitInfo();
    return info && info->isNet;
}

QString CentralUnitModel::picture() const {
    return productOf(state().centralUnitInfo()).picture;
}

int CentralUnitModel::pictureWidth() const {
    return productOf(state().centralUnitInfo()).pictureWidth;
}

QString CentralUnitModel::title() const {
    const auto& info = state().centralUnitInfo();
    if (info && info->keptTypeReadTime) {
        // The type that a refresh could not read again, as the card tells its other values that are not known now.
        return QString("%1 (UNKNOWN, read at %2)").arg(productOf(info).title, timeOfDay(*info->keptTypeReadTime));
    }
    return productOf(info).title;
}

QString CentralUnitModel::versionText() const {
    const auto& info = state().centralUnitInfo();
    if (!info || !info->type || !info->version) {
        return {};
    }
    return QString::fromStdString("(" + info->type->articleID() + " Ver " + info->version->toString() + ")");
}

bool CentralUnitModel::showsConfig() const {
    return isNetwork() && productOf(state().centralUnitInfo()).type == KnownDeviceType::vr2;
}

bool CentralUnitModel::canRefresh() const {
    return !state().isBlocked();
}

bool CentralUnitModel::showsDffButton() const {
    const auto& info = state().centralUnitInfo();
    return info && info->isNet && info->moduleIdentifier;
}

bool CentralUnitModel::dffIsOpen() const {
    return state().dffIsOpen(CurrentCentralUnit{});
}

bool CentralUnitModel::dffButtonIsEnabled() const {
    return !state().isBlocked() || state().anyDffOpen();
}

QString CentralUnitModel::dffButtonText() const {
    return dffIsOpen() ? "Close status / advanced settings" : "Status / advanced settings";
}

void CentralUnitModel::refresh() {
    controller().readCentralUnitInfo();
}

void CentralUnitModel::pressDffButton() {
    if (dffIsOpen()) {
        controller().closeCentralUnitDff();
    } else {
        controller().openCentralUnitDff();
    }
}

} // namespace vumo::field
