#include "server/api/routes/bus_routes.hpp"

#include "bus/codec/param_text.hpp"
#include "server/api/responses.hpp"

namespace vumo::server::routes {
namespace {

constexpr auto read_body = [](const auto& data) { return json::Object{}.add("data", data).finish(); };

json::Object write_body(const auto& data, bool write_successful) {
    return json::Object{}.add("data", data).add("write_successful", write_successful);
}

} // namespace

Async<Response> get_central_unit(const VumoHandle& handle, const PathValues&) {
    co_return respond_json_result(co_await handle.central_unit_request(), [](const bus::CentralUnit& unit) {
        const auto& version = unit.firmware_version;
        return json::Object{}
            .add("device_type", bus::to_string(unit.device_type))
            .add("version", version ? std::optional{bus::to_string(*version)} : std::nullopt)
            .finish();
    });
}

Async<Response> scan_central_unit_vumo_addr(const VumoHandle& handle, const PathValues& path) {
    co_return respond_json_result(co_await handle.scan_central_unit_vumo_addr_request(path.vumo_addr.value()),
                                  read_body);
}

Async<Response> get_bus_status(const VumoHandle& handle, const PathValues&) {
    co_return respond_json_result(co_await handle.read_bus_status_request(), [](const bus::BusStatus& status) {
        return json::Object{}
            .add("double_addressing", status.double_addressing)
            .add("shorted_to_ground", status.shorted_to_ground)
            .add("shorted_to_ac", status.shorted_to_ac)
            .add("shorted_to_dc", status.shorted_to_dc)
            .finish();
    });
}

Async<Response> get_type_enquiry(const VumoHandle& handle, const PathValues& path) {
    co_return respond_json_result(co_await handle.type_enquiry_request(path.vumo_addr), read_body);
}

Async<Response> get_param(const VumoHandle& handle, const PathValues& path) {
    const auto result = co_await handle.read_param_request(path.vumo_addr, path.mem_type, path.param);
    co_return respond_json_result(result, read_body);
}

Async<Response> get_param_bit(const VumoHandle& handle, const PathValues& path) {
    const auto result = co_await handle.read_param_request(path.vumo_addr, path.mem_type, path.param);
    co_return respond_json_result(result, [&](bus::Word word) { return read_body(bus::bit_of(word, path.bit)); });
}

Async<Response> get_param_range(const VumoHandle& handle, const PathValues& path) {
    const auto result = co_await handle.read_param_range_request(path.vumo_addr, path.mem_type, path.param_range,
                                                                 /*stop_condition=*/false);
    co_return respond_json_result(result, read_body);
}

Async<Response> get_str(const VumoHandle& handle, const PathValues& path) {
    const auto result = co_await handle.read_param_range_request(path.vumo_addr, path.mem_type, path.param_range,
                                                                 /*stop_condition=*/true);
    co_return respond_json_result(
        result, [](const bus::Words& words) { return read_body(bus::decode_param_words_string(words)); });
}

Async<Response> put_param(const VumoHandle& handle, const PathValues& path, bus::Word data) {
    const auto result = co_await handle.write_param_request(path.vumo_addr, path.mem_type, path.param, data);
    co_return respond_json_result(result, [](const bus::WriteAnswer& answer) {
        return write_body(answer.value, answer.write_successful).finish();
    });
}

Async<Response> put_param_bit(const VumoHandle& handle, const PathValues& path, bool data) {
    const auto result =
        co_await handle.write_param_bit_request(path.vumo_addr, path.mem_type, path.param, path.bit, data);
    co_return respond_json_result(result, [&](const bus::WriteAnswer& answer) {
        return write_body(bus::bit_of(answer.value, path.bit), answer.write_successful).finish();
    });
}

Async<Response> put_param_range(const VumoHandle& handle, const PathValues& path, bus::Words data) {
    const auto result =
        co_await handle.write_param_range_request(path.vumo_addr, path.mem_type, path.param_range, std::move(data));
    co_return respond_json_result(result, [](const bus::RangeWriteAnswer& answer) {
        return write_body(answer.values, answer.write_successful).finish();
    });
}

Async<Response> put_str(const VumoHandle& handle, const PathValues& path, std::string data) {
    const auto text = bus::encode_param_words_string(data, path.param_range.size());
    const auto result =
        co_await handle.write_param_range_request(path.vumo_addr, path.mem_type, path.param_range, text.words);
    co_return respond_json_result(result, [&](const bus::RangeWriteAnswer& answer) {
        return write_body(bus::decode_param_words_string(answer.values), answer.write_successful)
            .add("char_was_replaced", text.char_was_replaced)
            .add("was_truncated", text.was_truncated)
            .finish();
    });
}

Async<Response> post_general_message(const VumoHandle& handle, const PathValues&, GeneralMessageData data) {
    const auto result = co_await handle.general_message_request(std::move(data.message), data.expect_reply);
    co_return respond_json_result(result, read_body);
}

Async<Response> disconnect(const VumoHandle& handle, const PathValues&) {
    handle.disconnect_request();
    co_return Response{.status = Status::NoContent};
}

} // namespace vumo::server::routes
