#pragma once

#include <functional>
#include <memory>

#include "fieldapp/app/vumo/records/vr2_config.hpp"
#include "fieldapp/bus_client/vumo.hpp"

/// Reads from a VR2's configuration image which modules it uses. That takes thousands of requests, so the head is
/// read first and the entries one at a time, with the position kept in the record.
namespace vumo::field {

/// One parameter of the central unit's EEPROM; none when it cannot be read.
using ReadParam = std::function<Async<std::optional<bus::Word>>(int parameter)>;

ReadParam eepromOf(Vumo& bus);

/// Gives `known` itself, with its flags brought up to date, while the central unit still holds that configuration;
/// otherwise a new record. Null when the unit has no configuration or its head cannot be read.
Async<std::shared_ptr<Vr2Config>> checkVr2ConfigHead(ReadParam readParam, std::shared_ptr<Vr2Config> known);

/// Reads the next entry of a configuration that is not `finishedReading`.
Async<> readVr2ConfigPart(ReadParam readParam, Vr2Config& config);

} // namespace vumo::field
