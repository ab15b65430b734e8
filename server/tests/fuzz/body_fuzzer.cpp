#include <tuple>

#include "server/api/request/body.hpp"

using namespace vumo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const auto* type : {"application/json", "application/x-www-form-urlencoded"}) {
        const server::Request request{
            .headers = {{"Content-Type", type}}, .body = bus::as_chars({data, size}), .body_length = size};
        std::ignore = server::read_write_body<bus::Word>(request);
        std::ignore = server::read_write_body<bool>(request);
        std::ignore = server::read_write_body<bus::Words>(request);
        std::ignore = server::read_write_body<std::string>(request);
        std::ignore = server::read_general_message_body(request);
    }
    return 0;
}
