#include "server/agent/messages/client_message.hpp"

#include <algorithm>
#include <optional>

#include "server/json/reader.hpp"

namespace vumo::server {
namespace {

template <typename T>
const T* member_as(const json::Record& record, std::string_view name) {
    const auto value = record.member(name);
    return value ? (*value)->as<T>() : nullptr;
}

std::optional<DataPoints> read_data_points(const json::Array& names) {
    DataPoints kinds;
    for (const auto& item : names) {
        const auto* name = item.as<std::string>();
        const auto* found = name ? std::ranges::find(data_point_names, *name) : data_point_names.end();
        if (found == data_point_names.end()) {
            return std::nullopt;
        }
        kinds.push_back(static_cast<DataPoint>(found - data_point_names.begin()));
    }
    return kinds;
}

} // namespace

std::expected<AuthOrAgentCommand, std::string> deserialize_auth_or_agent_command(std::string_view text) {
    const auto record = json::read_record(text);
    if (!record) {
        return std::unexpected(record.error());
    }
    const auto* type = member_as<std::string>(*record, "type");
    if (const auto* token = member_as<std::string>(*record, "token"); token && type && *type == "authenticate") {
        return Authenticate{*token};
    }
    const auto* names = member_as<json::Array>(*record, "activeDataPoints");
    if (names && type && *type == "setActiveDataPoints") {
        if (auto kinds = read_data_points(*names)) {
            return SetActiveDataPoints{std::move(*kinds)};
        }
    }
    return std::unexpected("data did not match any variant of untagged enum AuthOrAgentCommand");
}

} // namespace vumo::server
