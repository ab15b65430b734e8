#include "bus/net/commands.hpp"

#include "bus/codec/cp1252.hpp"
#include "bus/codec/numbers.hpp"
#include "bus/io/traffic_log.hpp"

namespace vumo::bus {
namespace {

constexpr platform::Logger logger{"vumo::net"};

/// The unit's group and station, then the numbers.
NetFields addressed_fields(const BusUnit& unit, std::initializer_list<Word> numbers = {}) {
    const auto [group, station] = group_and_station(unit);
    NetFields fields = {decimal_text(group), decimal_text(station)};
    for (const auto number : numbers) {
        fields.push_back(decimal_text(number));
    }
    return fields;
}

/// The last field of a reply about a unit says whether that unit stayed silent.
Result<void> check_no_answer_flag(const NetFields& fields) {
    if (fields.back() == "F") {
        return {};
    }
    return fail(fields.back() == "T" ? ErrorKind::Silent : ErrorKind::VumoNetError);
}

std::string text_of(const std::string& field) {
    return decode_cp1252_until_nul(as_bytes(field));
}

Result<Bytes> read_general_message_reply(ByteView request, ByteView frame) {
    const auto fields = split_reply(frame, reply_field_count(NetCommand::GeneralMessage));
    auto telegram = fields && fields->front().size() == 1 ? bytes_from_hex(fields->back()) : std::nullopt;
    if (!telegram) {
        logger.error("Unable to parse VUMO Net gen msg response: {}", loggable_bytes(request, frame));
        return fail(ErrorKind::VumoNetError);
    }
    if (const auto error = error_of_status(as_bytes(fields->front()).front())) {
        logger.trace("Recieved error: {}", to_string(*error));
        return fail(*error);
    }
    trace_bytes(logger, "Recieved VUMO reply: ", request, *telegram);
    return *std::move(telegram);
}

} // namespace

Async<Result<Word>> read_param_at(NetLink& link, BusUnit unit, MemType mem_type, ParamNumber param) {
    const auto command = mem_type == MemType::Ram ? NetCommand::ReadRam : NetCommand::ReadEeprom;
    const auto fields = co_await link.request(command, addressed_fields(unit, {param}));
    if (!fields) {
        co_return fail(fields.error());
    }
    const auto value = or_fail(u16_from_decimal(fields->front()), ErrorKind::VumoNetError);
    if (const auto answered = check_no_answer_flag(*fields); value && !answered) {
        co_return fail(answered.error());
    }
    co_return value;
}

Async<Result<void>> write_param_at(NetLink& link, BusUnit unit, MemType mem_type, ParamNumber param, Word data) {
    const auto command = mem_type == MemType::Ram ? NetCommand::WriteRam : NetCommand::WriteEeprom;
    const auto fields = co_await link.request(command, addressed_fields(unit, {param, data}));
    co_return fields ? check_no_answer_flag(*fields) : fail(fields.error());
}

Async<Result<std::string>> enquire_type_at(NetLink& link, BusUnit unit) {
    const auto fields = co_await link.request(NetCommand::TypeEnquiry, addressed_fields(unit));
    if (!fields) {
        co_return fail(fields.error());
    }
    if (const auto answered = check_no_answer_flag(*fields); !answered) {
        co_return fail(answered.error());
    }
    co_return text_of(fields->front());
}

Async<Result<Bytes>> send_general_message(NetLink& link, ByteView telegram, bool no_reply) {
    trace_bytes(logger, "Sending VUMO Net gen msg: ", telegram, telegram);
    const auto flag = static_cast<char>(general_message::mark | (no_reply ? general_message::no_reply_expected : 0));
    NetFields fields = {"0", "0", "0", std::string(1, flag), hex_text(telegram)};
    const auto frame = co_await link.send_and_await(NetCommand::GeneralMessage, std::move(fields));
    co_return frame ? read_general_message_reply(telegram, *frame) : frame;
}

Async<Result<PlcVersion>> ask_identity(NetLink& link) {
    const auto fields = co_await link.request(NetCommand::Identity);
    if (!fields) {
        co_return fail(fields.error());
    }
    co_return or_fail(parse_plc_version(text_of(fields->front())), ErrorKind::VumoNetError);
}

Async<Result<BusStatus>> read_bus_status(NetLink& link) {
    const auto fields = co_await link.request(NetCommand::BusStatus);
    if (!fields) {
        co_return fail(fields.error());
    }
    const auto digits = text_of(fields->front());
    if (digits.size() != 4 || digits.find_first_not_of("01") != std::string::npos) {
        co_return fail(ErrorKind::VumoNetError);
    }
    co_return BusStatus{.double_addressing = digits[0] == '1',
                        .shorted_to_ground = digits[1] == '1',
                        .shorted_to_ac = digits[2] == '1',
                        .shorted_to_dc = digits[3] == '1'};
}

Async<Result<BusUnit>> ask_own_address(NetLink& link) {
    const auto fields = co_await link.request(NetCommand::OwnAddress);
    if (!fields) {
        co_return fail(fields.error());
    }
    const auto station = u8_from_decimal(fields->front());
    const auto group = u8_from_decimal(fields->back());
    if (!station || !group) {
        co_return fail(ErrorKind::VumoNetError);
    }
    co_return VumoAddr{.group = *group, .station = *station};
}

} // namespace vumo::bus
