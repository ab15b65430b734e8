#include "bus/error.hpp"

#include <algorithm>
#include <utility>

namespace vumo::bus {
namespace {

struct Facts {
    std::string_view description;
    std::string_view problem_type;
    std::string_view title;
    std::string_view detail;
    unsigned http_status;
};

/// In the order of `ErrorKind`.
constexpr std::array<Facts, all_error_kinds.size()> facts = {{
    {.description = "Silent error, module did not respond",
     .problem_type = "/errors/silent",
     .title = "Silent error",
     .detail = "Module did not respond to the request",
     .http_status = 404},
    {.description = "Error communicating with central unit over the network",
     .problem_type = "/errors/network-error",
     .title = "Network Communication Error",
     .detail = "Communication with the VUMO central unit via the network failed",
     .http_status = 502},
    {.description = "Double addressing error, 2 or more modules seem to share the same address",
     .problem_type = "/errors/double-addressing",
     .title = "Double addressing error",
     .detail = "Two or more VUMO modules share the same address, causing them to interfere when responding",
     .http_status = 409},
    {.description = "VUMO bus short circuit",
     .problem_type = "/errors/bus-shorted",
     .title = "Bus shorted",
     .detail = "Bus shorted",
     .http_status = 404},
    {.description = "Error in protocol communicating on vumo net",
     .problem_type = "/errors/vumo-net-error",
     .title = "Network error",
     .detail = "VUMO central unit responded with invalid VUMO Net message",
     .http_status = 502},
    {.description = "VUMO module replied with invalid message",
     .problem_type = "/errors/invalid-reply",
     .title = "Invalid VUMO reply",
     .detail = "Invalid VUMO reply",
     .http_status = 502},
    {.description = "VUMO module replied with a value which does not make sense",
     .problem_type = "/errors/invalid-value",
     .title = "Invalid value",
     .detail = "The unit responded with an invalid value",
     .http_status = 502},
    {.description = "Message was not sent successfully",
     .problem_type = "/errors/failed-sending",
     .title = "VUMO sending failure",
     .detail = "VUMO sending failure",
     .http_status = 502},
    {.description = "Central unit unreachable",
     .problem_type = "/errors/central-unreachable",
     .title = "VUMO central unit unreachable",
     .detail = "The VUMO central unit could not be reached via the network",
     .http_status = 504},
    {.description = "Unknown central unit vumo address",
     .problem_type = "/errors/unknown-central-vumo-addr",
     .title = "Unknown VUMO central unit vumo address",
     .detail = "The VUMO address for the VUMO central unit could not be determined. This can be resolved by changing "
               "VUMO address of the central unit back to the original VUMO address",
     .http_status = 404},
}};

const Facts& facts_of(ErrorKind kind) {
    return facts[std::to_underlying(kind)];
}

} // namespace

std::string_view to_string(ErrorKind kind) {
    return facts_of(kind).description;
}

std::string_view error_kind_problem_type(ErrorKind kind) {
    return facts_of(kind).problem_type;
}

std::string_view error_kind_title(ErrorKind kind) {
    return facts_of(kind).title;
}

std::string_view error_kind_detail(ErrorKind kind) {
    return facts_of(kind).detail;
}

unsigned error_kind_http_status(ErrorKind kind) {
    return facts_of(kind).http_status;
}

std::optional<ErrorKind> error_kind_from_problem_type(std::string_view problem_type) {
    const auto found = std::ranges::find(all_error_kinds, problem_type, error_kind_problem_type);
    return found == all_error_kinds.end() ? std::nullopt : std::optional(*found);
}

} // namespace vumo::bus
