#include <algorithm>
#include <cstdlib>

#include "bus/codec/bytes.hpp"
#include "server/cfg/cfg.hpp"

using namespace vumo;

/// A script that is accepted writes something, and only to parameters that exist.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto writes = server::parse_cfg(bus::as_chars({data, size}));
    const auto is_out_of_bounds = [](const server::CfgWrite& write) { return write.param > bus::max_parameter; };
    if (writes && (writes->empty() || std::ranges::any_of(*writes, is_out_of_bounds))) {
        std::abort();
    }
    return 0;
}
