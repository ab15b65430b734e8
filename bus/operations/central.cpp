#include "bus/operations/central.hpp"

#include <functional>
#include <optional>

#include "bus/codec/param_text.hpp"
#include "bus/net/commands.hpp"
#include "bus/operations/write_range.hpp"
#include "bus/self_changing_words.hpp"

namespace vumo::bus {
Async<Result<std::string>> type_enquire_central(NetTransport& net) {
    const auto address = co_await net.find_central_address();
    if (!address) {
        co_return fail(address.error());
    }
    auto text = co_await enquire_type_at(net.link(), *address);
    if (const auto identity = co_await net.read_central_identity()) {
        const auto found = text ? parse_plc_version(*text) : std::nullopt;
        if (!found || found->device_type != identity->device_type) {
            net.forget_central_address();
        }
    }
    co_return text;
}

Async<Result<Word>> read_central_param(NetTransport& net, MemType mem_type, ParamNumber param) {
    const auto address = co_await net.find_central_address();
    if (!address) {
        co_return fail(address.error());
    }
    co_return co_await read_param_at(net.link(), *address, mem_type, param);
}

Async<Result<Words>> read_central_param_range(NetTransport& net, MemType mem_type, ParamRange range,
                                              bool stop_condition) {
    Words words;
    for (auto param = range.start; param < range.end; ++param) {
        const auto word = co_await read_central_param(net, mem_type, param);
        if (!word) {
            co_return fail(word.error());
        }
        words.push_back(*word);
        if (stop_condition && has_zero_byte(*word)) {
            break;
        }
    }
    co_return words;
}

namespace {

/// Writes the word and reads it back.
Async<Result<Word>> write_and_read_back(NetTransport& net, MemType mem_type, ParamNumber param, Word data) {
    const auto address = co_await net.find_central_address();
    if (!address) {
        co_return fail(address.error());
    }
    if (const auto written = co_await write_param_at(net.link(), *address, mem_type, param, data); !written) {
        co_return fail(written.error());
    }
    if (const auto word = self_changing_word(UnitKind::CentralUnit, mem_type, param, data);
        word && word->read_back == ReadBack::AtWrittenStation) {
        net.forget_central_address();
    }
    co_return co_await read_central_param(net, mem_type, param);
}

} // namespace

Async<Result<WriteAnswer>> write_central_param(NetTransport& net, MemType mem_type, ParamNumber param, Word data) {
    // The unit drives some bits of its word of outputs itself, its LEDs among them, which may change before the
    // read-back: the word is read first, so that those bits count only where the write changes them.
    std::optional<Word> before;
    if (driven_bits(UnitKind::CentralUnit, mem_type, param, data) != 0) {
        const auto read = co_await read_central_param(net, mem_type, param);
        if (!read) {
            co_return fail(read.error());
        }
        before = *read;
    }
    const auto held = co_await write_and_read_back(net, mem_type, param, data);
    if (!held) {
        co_return fail(held.error());
    }
    co_return WriteAnswer{.value = *held,
                          .write_successful =
                              holds_as_written(UnitKind::CentralUnit, mem_type, param, data, *held, before)};
}

/// Only the written bit is judged, so that the others may change in between.
Async<Result<WriteAnswer>> write_central_param_bit(NetTransport& net, MemType mem_type, ParamNumber param, unsigned bit,
                                                   bool data) {
    bit %= bits_per_word;
    const auto before = co_await read_central_param(net, mem_type, param);
    if (!before) {
        co_return fail(before.error());
    }
    const auto held = co_await write_and_read_back(net, mem_type, param, with_bit(*before, bit, data));
    if (!held) {
        co_return fail(held.error());
    }
    co_return WriteAnswer{.value = *held, .write_successful = bit_of(*held, bit) == data};
}

Async<Result<RangeWriteAnswer>> write_central_param_range(NetTransport& net, MemType mem_type, ParamRange range,
                                                          Words data) {
    return write_one_by_one(range, std::move(data), std::bind_front(write_central_param, std::ref(net), mem_type));
}

} // namespace vumo::bus
