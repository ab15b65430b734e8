#include "fieldapp/app/controls/communication_error_text.hpp"

#include <map>

#include "fieldapp/app/vumo/addresses.hpp"

namespace vumo::field {

BusLink busLinkOf(const std::optional<VumoConnectionConfig>& config) {
    return config && !isNetwork(*config) ? BusLink::serialAdapter : BusLink::centralUnit;
}

QString shortErrorText(VumoCommunicationError error, BusLink link) {
    using enum VumoCommunicationError;
    if (link == BusLink::serialAdapter && error == centralUnreachable) {
        return "Serial adapter unreachable";
    }
    static const std::map<VumoCommunicationError, const char*> texts{
        {silent, "Silent Error"},
        {doubleAddressing, "Bus Error/Dbl. Addr"},
        {busShorted, "Bus Short Circuit Error"},
        {vumoNetError, "Invalid central unit reply"},
        {invalidReply, "Invalid module reply"},
        {failedSending, "Sending error (no echo)"},
        {networkError, "Network error"},
        {centralUnreachable, "Central unreachable"},
        {unknownCentralVumoAddr, "Unknown central unit VUMO address"},
        {invalidValue, "Invalid value"},
        {disconnected, "Disconnected error"},
        {vumoServerError, "Internal error (server)"},
    };
    return texts.at(error);
}

QString busFaultText(VumoCommunicationError error, BusLink link) {
    if (link == BusLink::serialAdapter && error == VumoCommunicationError::silent) {
        return "Nothing answers on the serial line, as on a shorted bus";
    }
    return shortErrorText(error, link);
}

QString searchCutShortText(VumoCommunicationError cause, std::optional<Address> blindFrom, bool reachedEnd,
                           BusLink link) {
    const QString why = busFaultText(cause, link);
    if (!blindFrom) {
        return "The search stopped before its end: " + why;
    }
    const auto from = QString::fromStdString(toAddressStr(*blindFrom, true));
    // Where the way to the bus was lost, nothing was asked after it; on a bus that carried nothing, answers were lost.
    if (isLinkLost(cause)) {
        return "The search stopped before its end: " + why + ". Addresses from " + from + " on were not searched.";
    }
    return QString(reachedEnd ? "The search went blind before its end: " : "The search stopped before its end: ") +
           why + ". No module could answer from " + from + " on, so any there are not listed.";
}

QString longErrorText(VumoCommunicationError error, BusLink link) {
    using enum VumoCommunicationError;
    if (link == BusLink::serialAdapter) {
        static const std::map<VumoCommunicationError, QString> serialTexts{
            {failedSending, "The serial adapter failed to transmit on the VUMO bus. Please check for miswiring from "
                            "the adapter."},
            {centralUnreachable, "VUMO Field Manager cannot access the serial adapter. Please verify that it is "
                                 "plugged in to the PC running VUMO Field Manager and that other VUMO applications "
                                 "are closed."},
            {disconnected, "VUMO Field Manager is disconnected from the serial adapter."},
        };
        if (const auto text = serialTexts.find(error); text != serialTexts.end()) {
            return text->second;
        }
    }
    static const QString pleaseReport = " If not resolved, please report this issue to Dorvane AB";
    static const QString pleaseUpdate = " This may be resolved by updating VUMO Field Manager." + pleaseReport;
    static const std::map<VumoCommunicationError, QString> texts{
        {silent, "The module is silent, it did not respond to a message sent by VUMO Field Manager. This may be caused "
                 "by disturbance on the bus, by multiple modules sharing the same address or the module being "
                 "disconnected from the bus."},
        {doubleAddressing,
         "Communication with this VUMO address failed.\nMake sure multiple modules don't share the same VUMO "
         "address.\nIf many units have this problem, check for miswiring or bad connections."},
        {busShorted,
         "The connected VUMO bus appears to be short circuited. Please investigate how the VUMO bus is configured."},
        {vumoNetError, "Communication error with central unit (VUMO Net). This may be resolved by updating VUMO Field "
                       "Manager and the central unit FW." +
                           pleaseReport},
        {invalidReply, "Communication error with module on VUMO bus." + pleaseUpdate},
        {failedSending,
         "Central unit failed to transmit on the VUMO bus. Please check for miswiring from the central unit."},
        {networkError, "Communication with the central unit failed due to a network error."},
        {centralUnreachable, "VUMO Field Manager cannot access the central unit. Please verify that you have "
                             "connection from the VUMO central unit to the PC running VUMO Field Manager."},
        {unknownCentralVumoAddr, "Unknown central unit VUMO address"},
        {invalidValue, "Module replied with invalid value." + pleaseUpdate},
        {disconnected, "VUMO Field Manager is disconnected from the VUMO central unit."},
        {vumoServerError, "Internal error in VUMO Field Manager." + pleaseUpdate},
    };
    return texts.at(error);
}

QString otherTypeAnsweringText(const QString& notDone, Address address, const VumoDeviceType& found,
                               const std::optional<VumoDeviceType>& shown, const QString& lineBreak) {
    const auto typeName = [](const VumoDeviceType& type) { return QString::fromStdString(type.articleID()); };
    // "the module … is of type", since "a" reads wrong before most type names ("a LG1").
    return notDone + ": the module at " + QString::fromStdString(toAddressStr(address, true)) + " is of type " +
           typeName(found) +
           (shown ? "," + lineBreak + "not the " + typeName(*shown) + " that the row showed." : QString(".")) +
           lineBreak + "The row is read again.";
}

} // namespace vumo::field
