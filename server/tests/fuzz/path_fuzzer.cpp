#include <cstdlib>

#include "server/api/request/url.hpp"
#include "server/api/routes/route_table.hpp"
#include "server/utf8.hpp"

using namespace vumo;

/// Whatever gets past a route's path is something that a telegram can express.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto segments = server::path_segments(bus::as_chars({data, size}));
    for (const auto* method : {"GET", "PUT", "POST", "DELETE"}) {
        const auto* route = server::find_route(method, segments);
        if (!route) {
            continue;
        }
        const auto values = route->path.read(segments);
        if (!values) {
            continue;
        }
        const auto range = values->param_range;
        if (values->param > bus::max_parameter || values->bit > 15 ||
            (range != bus::ParamRange{} && !range.is_valid()) ||
            server::to_valid_utf8(values->handle_str) != values->handle_str) {
            std::abort();
        }
        std::ignore = server::parse_connection(values->connection_type, values->handle_str);
    }
    return 0;
}
