#include "bus/operations/module.hpp"

#include <algorithm>

#include "bus/codec/cp1252.hpp"
#include "bus/codec/numbers.hpp"
#include "bus/codec/param_text.hpp"
#include "bus/operations/write_range.hpp"
#include "bus/self_changing_words.hpp"
#include "bus/telegram.hpp"

namespace vumo::bus {
namespace {

/// The type code, with which the reply to either enquiry begins.
constexpr std::size_t min_enquiry_reply_size = 3;

/// One exchange: the payload of the module's reply.
Async<Result<Bytes>> ask(Transport& bus, Bytes telegram) {
    const auto reply = co_await bus.send_message(telegram, true);
    co_return reply ? check_module_reply(*reply) : reply;
}

Async<Result<Bytes>> enquire(Transport& bus, Bytes telegram) {
    auto payload = co_await ask(bus, std::move(telegram));
    if (payload && payload->size() < min_enquiry_reply_size) {
        co_return fail(ErrorKind::InvalidReply);
    }
    co_return payload;
}

/// Every access to parameters, a write too, is answered with the words that the module holds.
Async<Result<Words>> ask_for_words(Transport& bus, BusUnit unit, std::string request, std::size_t count) {
    const auto payload = co_await ask(bus, frame_telegram_bytes({.unit = unit}, as_bytes(request)));
    if (!payload) {
        co_return fail(payload.error());
    }
    // A reply that lacks its last digit would still decode, to a wrong value.
    const auto bytes = payload->size() == 4 * count ? bytes_from_hex(as_chars(*payload)) : std::nullopt;
    if (!bytes) {
        co_return fail(ErrorKind::InvalidReply);
    }
    co_return pair_bytes_to_words(*bytes);
}

Async<Result<Words>> read_run(Transport& bus, BusUnit unit, MemType mem_type, ParamNumber first, std::size_t count) {
    auto request = encode_param_header(mem_type, first);
    if (count > 1) {
        request += {'L', hex_nibble_char(count - 1)};
    }
    return ask_for_words(bus, unit, std::move(request), count);
}

/// A write to all modules at once, of the bus or of a group, which each module that hears it takes without an answer:
/// it goes out as a telegram that expects none, and only its sending is told, with the word that was sent and no
/// module's word to judge the write by.
Async<Result<WriteAnswer>> send_to_all(Transport& bus, BusUnit unit, std::string request, Word sent) {
    const auto reply = co_await bus.send_message(frame_telegram_bytes({.unit = unit}, as_bytes(request)), false);
    if (!reply) {
        co_return fail(reply.error());
    }
    co_return WriteAnswer{.value = sent, .write_successful = false};
}

/// One write of a run, after which the module takes the rest of the run where it then answers.
Async<Result<WriteAnswer>> write_and_follow(Transport& bus, BusUnit& unit, MemType mem_type, ParamNumber param,
                                            Word data) {
    auto written = co_await write_param(bus, unit, mem_type, param, data);
    if (written) {
        unit = module_after_write(unit, mem_type, param, data, written->value);
    }
    co_return written;
}

} // namespace

Async<Result<std::string>> type_enquire(Transport& bus, BusUnit unit) {
    const auto payload = co_await enquire(bus, frame_telegram_byte({.unit = unit}, enquiry_byte));
    if (!payload) {
        co_return fail(payload.error());
    }
    co_return decode_cp1252_until_nul(*payload);
}

Async<Result<ModuleIdentity>> extended_enquire(Transport& bus, BusUnit unit) {
    const auto payload = co_await enquire(bus, frame_telegram_word({.unit = unit}, enquiry_byte << 8 | enquiry_byte));
    if (!payload) {
        co_return fail(payload.error());
    }
    co_return or_fail(parse_module_identity(*payload), ErrorKind::InvalidReply);
}

Async<Result<Word>> read_param(Transport& bus, BusUnit unit, MemType mem_type, ParamNumber param) {
    if (param > max_parameter) {
        co_return fail(ErrorKind::FailedSending);
    }
    const auto words = co_await read_run(bus, unit, mem_type, param, 1);
    if (!words) {
        co_return fail(words.error());
    }
    co_return words->front();
}

namespace {

/// Two words read one at a time may be the halves of a 32-bit count whose low word wrapped between them: the high word
/// is read again, and the pair again where it changed, so that both come from one moment.
Async<Result<Words>> settle_pair(Transport& bus, BusUnit unit, MemType mem_type, ParamNumber high, Words words) {
    constexpr int rounds = 3;
    for (int round = 0; round < rounds; ++round) {
        const auto again = co_await read_run(bus, unit, mem_type, high, 1);
        if (!again) {
            co_return again;
        }
        if (again->front() == words.front()) {
            co_return words;
        }
        const auto low = co_await read_run(bus, unit, mem_type, static_cast<ParamNumber>(high + 1), 1);
        if (!low) {
            co_return low;
        }
        words = {again->front(), low->front()};
    }
    // The high word changes at every read, which no counter does: what was read is no value that the unit held.
    co_return fail(ErrorKind::InvalidReply);
}

} // namespace

Async<Result<Words>> read_param_range(Transport& bus, BusUnit unit, MemType mem_type, ParamRange range,
                                      bool stop_condition, ModuleInfo info) {
    if (!range.is_valid()) {
        co_return fail(ErrorKind::FailedSending);
    }
    auto longest_run = needs_single_param_reads(info, mem_type) ? 1 : max_run_length;
    Words words;
    while (words.size() < range.size()) {
        const auto count = std::min(longest_run, range.size() - words.size());
        const auto run = co_await read_run(bus, unit, mem_type, range.start + words.size(), count);
        if (!run && run.error() == ErrorKind::Silent && longest_run > 1) {
            // Old firmware stays silent on a run, so silence is not yet an error.
            longest_run = 1;
            continue;
        }
        if (!run) {
            co_return run;
        }
        for (const auto word : *run) {
            words.push_back(word);
            if (stop_condition && has_zero_byte(word)) {
                co_return words;
            }
        }
    }
    if (range.size() == 2 && longest_run == 1) {
        co_return co_await settle_pair(bus, unit, mem_type, range.start, std::move(words));
    }
    co_return words;
}

Async<Result<WriteAnswer>> write_param(Transport& bus, BusUnit unit, MemType mem_type, ParamNumber param, Word data) {
    if (param > max_parameter) {
        co_return fail(ErrorKind::FailedSending);
    }
    if (is_broadcast(unit)) {
        co_return co_await send_to_all(bus, unit, encode_param_header_write(mem_type, param, data), data);
    }
    const auto held = co_await ask_for_words(bus, unit, encode_param_header_write(mem_type, param, data), 1);
    if (!held) {
        co_return fail(held.error());
    }
    // A restart stores nothing, so whatever the module answers says nothing of the write.
    co_return WriteAnswer{.value = held->front(),
                          .write_successful = stores_nothing(mem_type, param, data) || held->front() == data};
}

Async<Result<WriteAnswer>> write_param_bit(Transport& bus, BusUnit unit, MemType mem_type, ParamNumber param,
                                           unsigned bit, bool data) {
    if (param > max_parameter || bit >= bits_per_word) {
        co_return fail(ErrorKind::FailedSending);
    }
    auto request = encode_param_header_write(mem_type, param) + (data ? 'S' : 'R') + hex_nibble_char(bit);
    if (is_broadcast(unit)) {
        co_return co_await send_to_all(bus, unit, std::move(request), with_bit(0, bit, data));
    }
    const auto held = co_await ask_for_words(bus, unit, std::move(request), 1);
    if (!held) {
        co_return fail(held.error());
    }
    co_return WriteAnswer{.value = held->front(), .write_successful = bit_of(held->front(), bit) == data};
}

Async<Result<RangeWriteAnswer>> write_param_range(Transport& bus, BusUnit unit, MemType mem_type, ParamRange range,
                                                  Words data) {
    co_return co_await write_one_by_one(range, std::move(data), [&bus, &unit, mem_type](ParamNumber param, Word word) {
        return write_and_follow(bus, unit, mem_type, param, word);
    });
}

} // namespace vumo::bus
