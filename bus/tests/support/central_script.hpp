#pragma once

#include <string>

#include "bus/tests/support/conversation.hpp"

/// Pieces of conversation with a central unit.
namespace vumo::bus::script {

inline Conversation identifies_as(std::string identity) {
    return Conversation{}.request(NetCommand::Identity).respond({std::move(identity), "unused"});
}

inline Conversation names_its_station(std::string station) {
    return Conversation{}.request(NetCommand::OwnAddress).respond({std::move(station), "0"});
}

/// An empty text stands for silence.
inline Conversation probed(VumoAddr address, const std::string& type_text) {
    return Conversation{}
        .request(NetCommand::TypeEnquiry,
                 {Conversation::handle, decimal_text(address.group), decimal_text(address.station)})
        .respond({type_text, type_text.empty() ? "T" : "F"});
}

/// From the start until a command can be sent to the central unit at 00:60.
inline Conversation found_at_60() {
    return Conversation{}.connect().then(identifies_as("VR2 V2.2")).then(names_its_station("60")).grant_handle();
}

inline Conversation reads(ParamNumber param, Word value, const char* station = "60",
                          NetCommand command = NetCommand::ReadEeprom) {
    return Conversation{}
        .request(command, {Conversation::handle, "0", station, decimal_text(param)})
        .respond({decimal_text(value), "F"});
}

inline Conversation writes(ParamNumber param, Word value, const char* no_answer = "F",
                           NetCommand command = NetCommand::WriteEeprom) {
    return Conversation{}
        .request(command, {Conversation::handle, "0", "60", decimal_text(param), decimal_text(value)})
        .respond({no_answer});
}

inline Conversation reads_ram(ParamNumber param, Word value) {
    return reads(param, value, "60", NetCommand::ReadRam);
}

inline Conversation writes_ram(ParamNumber param, Word value) {
    return writes(param, value, "F", NetCommand::WriteRam);
}

} // namespace vumo::bus::script
