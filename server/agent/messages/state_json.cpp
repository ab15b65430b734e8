#include "server/agent/messages/state_json.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "server/agent/searches.hpp"
#include "server/json/writer.hpp"

namespace vumo::server {
namespace {

using json::Object;
using json::Text;

/// RFC 3339, with as many groups of three decimals as the time needs.
std::string time_text(UtcTime time) {
    using namespace std::chrono;
    const auto midnight = floor<days>(time);
    const year_month_day date{midnight};
    const hh_mm_ss clock{nanoseconds{time - midnight}};
    auto text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:09}", int{date.year()}, unsigned{date.month()},
                            unsigned{date.day()}, clock.hours().count(), clock.minutes().count(),
                            clock.seconds().count(), clock.subseconds().count());
    while (text.ends_with("000")) {
        text.resize(text.size() - 3);
    }
    if (text.ends_with('.')) {
        text.pop_back();
    }
    return text + 'Z';
}

Text error_json(bus::ErrorKind kind, UtcTime time) {
    return Object{}.add("error", kind).add("time", time_text(time)).finish();
}

Text to_json(const AgentValue& value) {
    const auto* reading = std::get_if<Reading>(&value);
    if (!reading) {
        return json::value(std::holds_alternative<Unread>(value) ? "unread" : "notSupported");
    }
    if (!reading->result) {
        return error_json(reading->result.error(), reading->time);
    }
    const auto content = std::visit([](const auto& each) { return json::value(each); }, *reading->result);
    return Object{}.add("value", content).add("time", time_text(reading->time)).finish();
}

Text to_json(const ScanResult& result) {
    if (!result.data_points) {
        return error_json(result.data_points.error(), result.time);
    }
    Object points;
    points.add(name_of(DataPoint::DeviceType), bus::to_string(result.data_points->device_type));
    for (std::size_t index = 1; index < data_point_names.size(); ++index) {
        const auto kind = static_cast<DataPoint>(index);
        points.add(name_of(kind), to_json((*result.data_points)[kind]));
    }
    return Object{}.add("dataPoints", points.finish()).add("time", time_text(result.time)).finish();
}

Text to_json(const ClientView& client) {
    std::vector<std::string_view> names;
    std::ranges::transform(client.active_data_points, std::back_inserter(names), name_of);
    return Object{}.add("connectedAt", time_text(client.connected_at)).add("activeDataPoints", names).finish();
}

double scan_progress(const std::optional<bus::VumoAddr>& scanning) {
    const auto& order = scan_order();
    const auto* position = scanning ? std::ranges::find(order, *scanning) : order.end();
    return static_cast<double>(position - order.begin()) / static_cast<double>(order.size());
}

} // namespace

std::string agent_state_json(const AgentModel& model) {
    std::vector<std::vector<Text>> modules;
    for (const auto& [address, result] : model.modules) {
        modules.push_back({json::value(bus::format_vumo_addr(address)), to_json(result)});
    }
    Object clients;
    for (const auto& [id, client] : model.clients) {
        clients.add(std::to_string(id), to_json(client));
    }
    const auto scanning = next_scan_address(model, /*refresh=*/false);
    return Object{}
        .add("modules", modules)
        .add("clients", clients.finish())
        .add("scanStartTime", time_text(model.scan_start_time))
        .add("scanningAddress", scanning ? std::optional{bus::format_vumo_addr(*scanning)} : std::nullopt)
        .add("finishedScanning", !scanning)
        .add("finishedReadingDataPoints", !next_data_point(model, /*refresh=*/false))
        .add("scanProgress", scan_progress(scanning))
        .finish()
        .text;
}

std::string initial_reply_json(ClientId id) {
    return Object{}.add("clientId", std::to_string(id)).finish().text;
}

} // namespace vumo::server
