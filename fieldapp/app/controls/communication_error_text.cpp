#include "fieldapp/app/controls/communication_error_text.hpp"

#include <map>

namespace vumo::field {

QString shortErrorText(VumoCommunicationError error) {
    using enum VumoCommunicationError;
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

} // namespace vumo::field
