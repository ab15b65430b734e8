#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace vumo::field {

/// The failure of one HTTP request to the bus server.
enum class VumoServerError {
    /// The client was already closed; nothing was sent.
    disconnected,
    /// The request failed, timed out or could not be read.
    vumoServerError,
};

/// The bus server's ten kinds of problem, and the two ways of not getting an answer from it.
enum class VumoCommunicationError {
    silent,
    doubleAddressing,
    busShorted,
    vumoNetError,
    invalidReply,
    invalidValue,
    failedSending,
    networkError,
    centralUnreachable,
    unknownCentralVumoAddr,
    disconnected,
    vumoServerError,
};

/// What every bus operation gives. Bus and server failures are never thrown.
template <class Value>
using BusResult = std::expected<Value, VumoCommunicationError>;

/// Whether a flag was read and is set. (A `BusResult<bool>` in a condition only says that it was read.)
inline bool readsTrue(const BusResult<bool>& flag) {
    return flag.value_or(false);
}

template <class Value>
bool failedWith(const BusResult<Value>& result, VumoCommunicationError error) {
    return !result && result.error() == error;
}

/// Whether the error is what the module did when it was asked: silence, a value that makes no sense, a second module
/// that answers too. Every other error is a failure to ask it (the connection, the central unit, a shorted bus) or a
/// reply that could not be read, which say nothing of whether the module answers.
bool isModulesAnswer(VumoCommunicationError error);

/// Whether the way to the bus is lost, rather than the bus carrying nothing: the central unit or the serial adapter
/// cannot be reached, or the server failed. Such an error says nothing of the address asked.
inline bool isLinkLost(VumoCommunicationError error) {
    using enum VumoCommunicationError;
    return error == networkError || error == centralUnreachable || error == vumoServerError;
}

/// "VumoCommunicationError.silent"
std::string toString(VumoCommunicationError error);

/// The error that a problem object's "type" names; none when the text does not begin with "/errors/".
std::optional<VumoCommunicationError> errorOfProblemType(std::string_view type);

} // namespace vumo::field
