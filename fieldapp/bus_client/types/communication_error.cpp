#include "fieldapp/bus_client/types/communication_error.hpp"

#include <algorithm>
#include <array>

#include "bus/error.hpp"

namespace vumo::field {
namespace {

using enum VumoCommunicationError;
using bus::ErrorKind;

struct ErrorFacts {
    VumoCommunicationError error;
    std::string_view name;
    /// The bus server's kind of problem; none for the client's own errors.
    std::optional<ErrorKind> kind;
    /// Whether it is what the module did when it was asked, rather than a failure to ask it or to read its answer.
    bool isModulesAnswer = false;
};

constexpr auto errors = std::to_array<ErrorFacts>({
    {silent, "silent", ErrorKind::Silent, true},
    {doubleAddressing, "doubleAddressing", ErrorKind::DoubleAddressing, true},
    {busShorted, "busShorted", ErrorKind::BusShorted},
    {vumoNetError, "vumoNetError", ErrorKind::VumoNetError},
    // Garbled on the way: nothing says which module gave it, or that one did.
    {invalidReply, "invalidReply", ErrorKind::InvalidReply},
    {invalidValue, "invalidValue", ErrorKind::InvalidValue, true},
    {failedSending, "failedSending", ErrorKind::FailedSending},
    {networkError, "networkError", ErrorKind::NetworkError},
    {centralUnreachable, "centralUnreachable", ErrorKind::CentralUnreachable},
    {unknownCentralVumoAddr, "unknownCentralVumoAddr", ErrorKind::UnknownCentralVumoAddr},
    {disconnected, "disconnected", std::nullopt},
    {vumoServerError, "vumoServerError", std::nullopt},
});

} // namespace

std::string toString(VumoCommunicationError error) {
    return "VumoCommunicationError." + std::string(std::ranges::find(errors, error, &ErrorFacts::error)->name);
}

bool isModulesAnswer(VumoCommunicationError error) {
    return std::ranges::find(errors, error, &ErrorFacts::error)->isModulesAnswer;
}

std::optional<VumoCommunicationError> errorOfProblemType(std::string_view type) {
    if (!type.starts_with("/errors/")) {
        return std::nullopt;
    }
    const auto kind = bus::error_kind_from_problem_type(type);
    return kind ? std::ranges::find(errors, kind, &ErrorFacts::kind)->error : vumoServerError;
}

} // namespace vumo::field
