#pragma once

#include <string>

#include "server/api/http_message.hpp"
#include "server/api/request/body.hpp"
#include "server/api/request/path_template.hpp"
#include "server/handler/vumo_handle.hpp"

/// The routes that are one task for a bus connection. Those that address a unit serve a module when the path has a
/// `vumo_addr`, and the central unit when it has none.
namespace vumo::server::routes {

Async<Response> get_central_unit(const VumoHandle& handle, const PathValues& path);
Async<Response> scan_central_unit_vumo_addr(const VumoHandle& handle, const PathValues& path);
Async<Response> get_bus_status(const VumoHandle& handle, const PathValues& path);
Async<Response> get_type_enquiry(const VumoHandle& handle, const PathValues& path);

Async<Response> get_param(const VumoHandle& handle, const PathValues& path);
Async<Response> get_param_bit(const VumoHandle& handle, const PathValues& path);
Async<Response> get_param_range(const VumoHandle& handle, const PathValues& path);
Async<Response> get_str(const VumoHandle& handle, const PathValues& path);

Async<Response> put_param(const VumoHandle& handle, const PathValues& path, bus::Word data);
Async<Response> put_param_bit(const VumoHandle& handle, const PathValues& path, bool data);
Async<Response> put_param_range(const VumoHandle& handle, const PathValues& path, bus::Words data);
Async<Response> put_str(const VumoHandle& handle, const PathValues& path, std::string data);

Async<Response> post_general_message(const VumoHandle& handle, const PathValues& path, GeneralMessageData data);
Async<Response> disconnect(const VumoHandle& handle, const PathValues& path);

} // namespace vumo::server::routes
