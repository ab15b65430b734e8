#include "server/api/routes/call.hpp"

#include "server/api/responses.hpp"
#include "server/state.hpp"

namespace vumo::server {

std::expected<ConnectionAddress, Response> Call::connection() const {
    auto address = parse_connection(path.connection_type, path.handle_str);
    if (!address) {
        return std::unexpected(server_error_response(Status::NotFound, address.error().message));
    }
    return std::move(*address);
}

std::expected<VumoHandle, Response> Call::bus_handle() const {
    const auto address = connection();
    if (!address) {
        return std::unexpected(address.error());
    }
    return state.get_or_create_bus_handle(*address);
}

} // namespace vumo::server
