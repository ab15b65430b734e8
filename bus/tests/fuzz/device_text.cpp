#include <algorithm>

#include "bus/codec/cp1252.hpp"
#include "bus/device.hpp"
#include "bus/tests/fuzz/require.hpp"

using namespace vumo::bus;

namespace {

void parse_every_way(std::string_view text) {
    if (const auto version = parse_version(text)) {
        require(parse_version(to_string(*version)) == version);
    }
    if (const auto model = parse_device_model(text)) {
        require(text.starts_with(model->device_type.text()) && model->option <= 999);
    }
    if (const auto plc = parse_plc_version(text)) {
        require(text.starts_with(plc->device_type.text()) && plc->checksum.value_or(0) <= 0xFFF);
    }
    require(encode_cp1252(text).bytes.size() <= text.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ByteView input(data, size);
    const auto decoded = decode_cp1252(input);
    require(std::ranges::equal(encode_cp1252(decoded).bytes, input));
    parse_every_way(decoded);
    parse_every_way(as_chars(input));
    return 0;
}
