#include "simulator/links/net/net_session.hpp"

#include "bus/codec/numbers.hpp"
#include "simulator/links/pacing.hpp"
#include "simulator/wire/net_message.hpp"

namespace vumo::sim {
namespace {

using Code = bus::NetCommand;

constexpr std::chrono::milliseconds reply_timeout{20};
constexpr std::size_t typical_request_bytes = 10;
constexpr std::size_t reply_framing_bytes = 2;

/// Where the fields of the commands that name a unit are.
enum AccessField : std::size_t { Handle, Group, Station, Parameter, Value };

/// And those of the general message.
enum MessageField : std::size_t { RequestFlag = 4, Telegram = 5 };

std::optional<Recipient> recipient_of(const bus::NetFields& fields) {
    const auto group = bus::u8_from_decimal(fields[Group]);
    const auto station = bus::u8_from_decimal(fields[Station]);
    if (!group || !station) {
        return std::nullopt;
    }
    return Recipient{*group == bus::address_segment_limit ? std::nullopt : std::optional{*group}, *station, {}};
}

std::optional<Operation> operation_of(const CommandRecord& command) {
    if (command.code == Code::TypeEnquiry) {
        return TypeEnquiry{};
    }
    const bool in_ram = command.code == Code::ReadRam || command.code == Code::WriteRam;
    const MemType memory = in_ram ? MemType::Ram : MemType::Eeprom;
    const auto param = bus::u16_from_decimal(command.fields[Parameter]);
    if (!param) {
        return std::nullopt;
    }
    if (command.code == Code::ReadRam || command.code == Code::ReadEeprom) {
        return Read{memory, *param};
    }
    const auto value = bus::u16_from_decimal(command.fields[Value]);
    return value ? std::optional<Operation>{Write{memory, *param, *value}} : std::nullopt;
}

/// Whether the command writes a word at which a unit that it is meant for breaks the connection: as a command of its
/// own, or as a module telegram in a general message.
bool drops_at_write(const FieldBus& bus, const CommandRecord& command) {
    std::optional<Recipient> recipient;
    std::optional<Operation> operation;
    if (command.code == Code::WriteRam || command.code == Code::WriteEeprom) {
        recipient = recipient_of(command.fields);
        operation = operation_of(command);
    } else if (const auto telegram = command.code == Code::GeneralMessage && command.fields.size() > Telegram
                                         ? bus::bytes_from_hex(command.fields[Telegram])
                                         : std::nullopt) {
        if (auto request = parse_request(*telegram)) {
            recipient = request->recipient;
            operation = request->operation;
        }
    }
    const auto* write = operation ? std::get_if<Write>(&*operation) : nullptr;
    return recipient && write && bus.drops_write_to(*recipient, {write->memory, write->param});
}

std::uint8_t status_bits(Outcome outcome) {
    switch (outcome) {
    case Outcome::Answered:
        return 0;
    case Outcome::Silent:
        return bus::general_message::silent;
    case Outcome::Collision:
        return bus::general_message::double_addressing;
    case Outcome::Shorted:
        return bus::general_message::bus_shorted;
    case Outcome::FailedSend:
        break;
    }
    return bus::general_message::failed_sending;
}

std::string bus_status_text(const FieldBus& bus) {
    const auto digit = [](bool set) { return set ? '1' : '0'; };
    const ShortCircuit shorted = bus.faults.short_circuit;
    return {digit(bus.has_double_address()), digit(shorted == ShortCircuit::ToGround),
            digit(shorted == ShortCircuit::ToAc), digit(shorted == ShortCircuit::ToDc)};
}

} // namespace

NetResponse NetSession::run(FieldBus& bus, const CommandRecord& command) {
    bus.traffic.commands.add(command);
    if (runs_out(bus.faults.drop_at_command) || drops_at_write(bus, command)) {
        return {.hang_up = true};
    }
    const auto reply = reply_to(bus, command);
    if (!reply) {
        return {};
    }
    NetResponse response{bus::build_net_reply(command.id, reply->fields), reply->delay + bus.faults.delay};
    UnitFaults& faults = bus.central().faults;
    if (!use_up(faults.whole_replies_first) && use_up(faults.corrupt_replies)) {
        spoil_net_reply(response.frame);
    }
    if (use_up(faults.late_replies)) {
        response.delay += faults.lateness;
    }
    return response;
}

std::optional<NetSession::Reply> NetSession::reply_to(FieldBus& bus, const CommandRecord& command) {
    const CentralUnit& central = bus.central();
    switch (command.code) {
    case Code::OpenBusHandle:
        return open_handle();
    case Code::GeneralMessage:
        return general_message(bus, command.fields);
    case Code::Identity:
        return Reply{{central.type_text(), "VUMO Net"}};
    case Code::BusStatus:
        return Reply{{bus_status_text(bus)}};
    case Code::OwnAddress:
        if (!central.tells_own_address()) {
            return std::nullopt;
        }
        return Reply{{std::to_string(central.address().station), std::to_string(central.address().group)}};
    default:
        return access(bus, command);
    }
}

NetSession::Reply NetSession::open_handle() {
    handles_.set(++last_handle_);
    return {{std::to_string(last_handle_)}};
}

bool NetSession::is_open(const std::string& handle) const {
    const auto number = bus::u8_from_decimal(handle);
    return number && handles_.test(*number);
}

Duration NetSession::line_time(FieldBus& bus, std::size_t request_bytes, std::size_t reply_bytes) const {
    if (!paced_) {
        return {};
    }
    const Duration waiting = reply_bytes == 0 ? reply_timeout : Duration::zero();
    return wire_time(request_bytes + reply_bytes, bus.central().baud_rate()) + waiting;
}

/// These commands have one way to say that something went wrong, the no-answer flag.
std::optional<NetSession::Reply> NetSession::access(FieldBus& bus, const CommandRecord& command) const {
    const auto recipient = recipient_of(command.fields);
    const auto operation = operation_of(command);
    if (!recipient || !operation) {
        return std::nullopt;
    }
    const bool is_own = bus.central().hears(*recipient);
    const Answer answer = is_open(command.fields[Handle]) ? bus.relay(*recipient, *operation) : Answer{};
    const bool answered = answer.outcome == Outcome::Answered && !answer.corrupt;

    Reply reply{.delay = answer.lateness};
    if (!is_own) {
        reply.delay +=
            line_time(bus, typical_request_bytes, answered ? answer.payload.size() + reply_framing_bytes : 0);
    }
    if (std::holds_alternative<TypeEnquiry>(*operation)) {
        reply.fields.push_back(answered ? answer.payload : "");
    } else if (std::holds_alternative<Read>(*operation)) {
        reply.fields.push_back(std::to_string(answered ? bus::u16_from_hex4(answer.payload).value_or(0) : 0));
    }
    reply.fields.emplace_back(answered ? "F" : "T");
    return reply;
}

std::optional<NetSession::Reply> NetSession::general_message(FieldBus& bus, const bus::NetFields& fields) const {
    const auto telegram = bus::bytes_from_hex(fields[Telegram]);
    if (!telegram || fields[RequestFlag].size() != 1) {
        return std::nullopt;
    }
    const Exchange exchange =
        is_open(fields[Handle]) ? bus.transmit(Link::Net, *telegram) : Exchange{.outcome = Outcome::FailedSend};
    const bool listens = (fields[RequestFlag].front() & bus::general_message::no_reply_expected) == 0;
    const bool was_sent = exchange.outcome != Outcome::Shorted && exchange.outcome != Outcome::FailedSend;
    const auto status = bus::general_message::mark | (listens || !was_sent ? status_bits(exchange.outcome) : 0);
    const bool has_reply = listens && exchange.outcome == Outcome::Answered;
    return Reply{
        .fields = {std::string(1, static_cast<char>(status)), has_reply ? bus::hex_text(exchange.reply) : ""},
        .delay = exchange.lateness + line_time(bus, telegram->size(), exchange.reply.size()),
    };
}

} // namespace vumo::sim
