#include <cstdlib>

#include "workbench/app/cli/resolve.hpp"
#include "workbench/app/doors/instance_messages.hpp"

using namespace vumo::studio;

/// A request reads back as itself, and its refusal can be sent as one line.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto line = vumo::bus::as_chars({data, size});
    read_response(line);
    const auto request = read_request(line);
    if (!request) {
        return 0;
    }
    if (read_request(write_request(*request)) != request) {
        std::abort();
    }
    if (const auto resolved = read_command(request->args, request->cwd); !resolved) {
        const auto answer = write_response(std::unexpected(resolved.error().text));
        if (answer.contains('\n') || !read_response(answer)) {
            std::abort();
        }
    }
    return 0;
}
