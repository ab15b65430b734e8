#include "server/api/routes/route_table.hpp"

#include <algorithm>

#include "platform/serial/serial_ports.hpp"
#include "platform/text.hpp"
#include "server/api/api_document.hpp"
#include "server/api/responses.hpp"
#include "server/api/routes/bus_routes.hpp"

namespace vumo::server {
namespace {

using namespace routes;

template <auto route>
Async<Reply> on_bus(Call call) {
    const auto handle = call.bus_handle();
    if (!handle) {
        co_return handle.error();
    }
    co_return co_await route(*handle, call.path);
}

template <auto route, auto read_body>
Async<Reply> with_body(Call call) {
    auto body = read_body(call.request);
    if (!body) {
        co_return body.error();
    }
    const auto handle = call.bus_handle();
    if (!handle) {
        co_return handle.error();
    }
    co_return co_await route(*handle, call.path, std::move(*body));
}

template <auto route, typename Data>
constexpr auto writing = with_body<route, read_write_body<Data>>;

Async<Reply> post_cfg(Call call) {
    const auto text = read_cfg_body(call.request);
    if (!text) {
        co_return text.error();
    }
    auto writes = parse_cfg(*text);
    if (!writes) {
        co_return server_error_response(Status::BadRequest, writes.error().message);
    }
    const auto handle = call.bus_handle();
    if (!handle) {
        co_return handle.error();
    }
    Upload upload{*handle, call.path.vumo_addr, std::move(*writes)};
    if (wants_event_stream(call.request)) {
        co_return ProgressEventStream{std::move(upload)};
    }
    co_return co_await upload_all(std::move(upload));
}

bool is_websocket_handshake(const Request& request) {
    const auto lists = [&](std::string_view header, std::string_view word) {
        return std::ranges::any_of(list_items(request.header(header).value_or("")),
                                   [&](std::string_view item) { return platform::equals_ignoring_case(item, word); });
    };
    return lists("Upgrade", "websocket") && lists("Connection", "upgrade") && lists("Sec-WebSocket-Version", "13") &&
           request.header("Sec-WebSocket-Key");
}

/// Starts nothing: the agent is obtained once the socket has shown the token.
Async<Reply> get_ws(Call call) {
    if (!is_websocket_handshake(call.request)) {
        co_return plain_text_response(Status::BadRequest, "A WebSocket upgrade is expected");
    }
    const auto connection = call.connection();
    if (!connection) {
        co_return connection.error();
    }
    co_return AgentUpgrade{*connection};
}

Async<Reply> get_available_serial_ports(Call) {
    const auto ports = platform::list_serial_ports();
    if (!ports) {
        co_return plain_text_response(Status::InternalServerError, ports.error().message);
    }
    std::vector<std::string> names;
    std::ranges::transform(*ports, std::back_inserter(names), &platform::SerialPortInfo::name);
    co_return json_response(Status::Ok, json::value(names).text);
}

Async<Reply> get_api(Call) {
    co_return plain_text_response(Status::Ok, std::string{api_document()});
}

// A range route comes before its single-parameter twin, whose path would match a range too.
// clang-format off
const Route route_table[] = {
    // A browser cannot give a WebSocket an Authorization header, so this one takes the token in its first message.
    {"GET", "/{connection_type}/{handle_str}/agent", get_ws, false},

    {"GET", "/{connection_type}/{handle_str}/central", on_bus<get_central_unit>},
    {"GET", "/net/{socket_addr}/central/scan/{vumo_addr}", on_bus<scan_central_unit_vumo_addr>},
    {"GET", "/net/{socket_addr}/bus-status", on_bus<get_bus_status>},
    {"GET", "/{connection_type}/{handle_str}/units/{vumo_addr}/type-enquiry", on_bus<get_type_enquiry>},
    {"GET", "/net/{socket_addr}/central/type-enquiry", on_bus<get_type_enquiry>},
    {"GET", "/{connection_type}/{handle_str}/units/{vumo_addr}/{mem_type}/param/{param_range:.+-.+}",
            on_bus<get_param_range>},
    {"GET", "/net/{socket_addr}/central/{mem_type}/param/{param_range:.+-.+}", on_bus<get_param_range>},
    {"GET", "/{connection_type}/{handle_str}/units/{vumo_addr}/{mem_type}/param/{param}", on_bus<get_param>},
    {"GET", "/net/{socket_addr}/central/{mem_type}/param/{param}", on_bus<get_param>},
    {"GET", "/{connection_type}/{handle_str}/units/{vumo_addr}/{mem_type}/param/{param}/bit/{bit}",
            on_bus<get_param_bit>},
    {"GET", "/net/{socket_addr}/central/{mem_type}/param/{param}/bit/{bit}", on_bus<get_param_bit>},
    {"GET", "/{connection_type}/{handle_str}/units/{vumo_addr}/{mem_type}/string/{param_range}", on_bus<get_str>},
    {"GET", "/net/{socket_addr}/central/{mem_type}/string/{param_range}", on_bus<get_str>},

    {"PUT", "/{connection_type}/{handle_str}/units/{vumo_addr}/{mem_type}/param/{param_range:.+-.+}",
            writing<put_param_range, bus::Words>},
    {"PUT", "/net/{socket_addr}/central/{mem_type}/param/{param_range:.+-.+}", writing<put_param_range, bus::Words>},
    {"PUT", "/{connection_type}/{handle_str}/units/{vumo_addr}/{mem_type}/param/{param}",
            writing<put_param, bus::Word>},
    {"PUT", "/net/{socket_addr}/central/{mem_type}/param/{param}", writing<put_param, bus::Word>},
    {"PUT", "/{connection_type}/{handle_str}/units/{vumo_addr}/{mem_type}/param/{param}/bit/{bit}",
            writing<put_param_bit, bool>},
    {"PUT", "/net/{socket_addr}/central/{mem_type}/param/{param}/bit/{bit}", writing<put_param_bit, bool>},
    {"PUT", "/{connection_type}/{handle_str}/units/{vumo_addr}/{mem_type}/string/{param_range}",
            writing<put_str, std::string>},
    {"PUT", "/net/{socket_addr}/central/{mem_type}/string/{param_range}", writing<put_str, std::string>},

    {"POST", "/{connection_type}/{handle_str}/units/{vumo_addr}/cfg", post_cfg},
    {"POST", "/net/{socket_addr}/central/cfg", post_cfg},
    {"POST", "/{connection_type}/{handle_str}/message", with_body<post_general_message, read_general_message_body>},
    {"DELETE", "/{connection_type}/{handle_str}", on_bus<disconnect>},
    {"GET", "/serial", get_available_serial_ports},
    {"GET", "/api", get_api},
};
// clang-format on

} // namespace

const Route* find_route(std::string_view method, PathTemplate::Segments segments) {
    const auto* route = std::ranges::find_if(
        route_table, [&](const Route& each) { return each.method == method && each.path.matches(segments); });
    return route == std::end(route_table) ? nullptr : route;
}

} // namespace vumo::server
