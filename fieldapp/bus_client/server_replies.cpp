#include "fieldapp/bus_client/server_replies.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace vumo::field {
namespace {

using Json = nlohmann::json;

template <class Read>
auto parseReply(std::string_view body, Read read) -> BusResult<decltype(read(Json()))> {
    const auto json = Json::parse(body);
    if (const auto type = json.find("type"); type != json.end() && type->is_string()) {
        if (const auto error = errorOfProblemType(type->get_ref<const std::string&>())) {
            return std::unexpected(*error);
        }
    }
    return read(json);
}

/// The library's own conversion would cut a number that does not fit.
template <class Number>
Number numberOf(const Json& json) {
    if (!json.is_number_unsigned() || json.get<std::uint64_t>() > std::numeric_limits<Number>::max()) {
        throw std::out_of_range("Not a number of the expected range");
    }
    return json.get<Number>();
}

} // namespace

BusResult<bus::Bytes> parseBytesReply(std::string_view body) {
    return parseReply(body, [](const Json& json) {
        bus::Bytes bytes;
        for (const auto& byte : json.at("data").get_ref<const Json::array_t&>()) {
            bytes.push_back(numberOf<std::uint8_t>(byte));
        }
        return bytes;
    });
}

BusResult<bus::Word> parseWordReply(std::string_view body) {
    return parseReply(body, [](const Json& json) { return numberOf<bus::Word>(json.at("data")); });
}

BusResult<bool> parseFlagReply(std::string_view body) {
    return parseReply(body, [](const Json& json) { return json.at("data").get<bool>(); });
}

BusResult<std::string> parseTextReply(std::string_view body) {
    return parseReply(body, [](const Json& json) { return json.at("data").get<std::string>(); });
}

BusResult<PresumedDevice> parseCentralUnitReply(std::string_view body) {
    return parseReply(body, [](const Json& json) {
        PresumedDevice unit{.type = VumoDeviceType::fromArticleID(json.at("device_type").get<std::string>())};
        if (const auto version = json.find("version"); version != json.end() && !version->is_null()) {
            unit.version = Version::tryFromString(version->get<std::string>());
        }
        return unit;
    });
}

BusResult<BusStatus> parseBusStatusReply(std::string_view body) {
    return parseReply(body, [](const Json& json) {
        return BusStatus{.doubleAddressing = json.at("double_addressing").get<bool>(),
                         .shortedToGround = json.at("shorted_to_ground").get<bool>(),
                         .shortedToAC = json.at("shorted_to_ac").get<bool>(),
                         .shortedToDC = json.at("shorted_to_dc").get<bool>()};
    });
}

std::optional<std::vector<std::string>> parseSerialPortsReply(std::string_view body) {
    const auto json = Json::parse(body, nullptr, false);
    if (!json.is_array() || !std::all_of(json.begin(), json.end(), std::mem_fn(&Json::is_string))) {
        return std::nullopt;
    }
    return json.get<std::vector<std::string>>();
}

} // namespace vumo::field
