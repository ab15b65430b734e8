#pragma once

#include <array>
#include <optional>
#include <variant>

namespace vumo::field {

/// The optional text columns of the search results, in display order.
enum class ParameterField { watchdog, moduleId, centralId, plc, serialNumber, fwVersion };

inline constexpr std::array availableParamFields{
    ParameterField::watchdog, ParameterField::moduleId,     ParameterField::centralId,
    ParameterField::plc,      ParameterField::serialNumber, ParameterField::fwVersion,
};

/// These come with the type enquiry and are never asked for on their own.
constexpr bool isEnquiryField(ParameterField field) {
    return field == ParameterField::serialNumber || field == ParameterField::fwVersion;
}

/// Every text column that a module table can have.
enum class TextColumn { address, product, watchdog, moduleId, centralId, plc, serialNumber, fwVersion, time, fireCell };

TextColumn parameterFieldToTextColumn(ParameterField field);
std::optional<ParameterField> textColumnToParameterField(TextColumn column);

/// The status flags that have a column. Those that begin with "sd" are the smoke detector's.
enum class PrimaryStatusBit {
    standBy,
    fireState,
    functionTest,
    sdStandBy,
    sdSmokeDetected,
    sdCableBreak,
    sdCableBreakPrev,
    sdServiceRequest,
    overTemperature,
    damper1Open,
    damper1Closed,
    damper1Error,
    damper2Open,
    damper2Closed,
    damper2Error,
};

inline constexpr std::array statusBitReadOrder{
    PrimaryStatusBit::standBy,          PrimaryStatusBit::fireState,        PrimaryStatusBit::functionTest,
    PrimaryStatusBit::sdStandBy,        PrimaryStatusBit::sdSmokeDetected,  PrimaryStatusBit::sdCableBreak,
    PrimaryStatusBit::sdCableBreakPrev, PrimaryStatusBit::sdServiceRequest, PrimaryStatusBit::overTemperature,
    PrimaryStatusBit::damper1Open,      PrimaryStatusBit::damper1Closed,    PrimaryStatusBit::damper1Error,
    PrimaryStatusBit::damper2Open,      PrimaryStatusBit::damper2Closed,    PrimaryStatusBit::damper2Error,
};

enum class ExtendedStatusBit {
    /// The module blinks, whether this application or somebody at the module started it.
    isIdentifying,
};

using StatusBit = std::variant<PrimaryStatusBit, ExtendedStatusBit>;

} // namespace vumo::field
