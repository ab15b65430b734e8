// The operations on modules, which are all made of our own telegrams.

#include <algorithm>
#include <set>

#include "bus/codec/cp1252.hpp"
#include "bus/codec/param_text.hpp"
#include "fieldapp/bus_client/vumo.hpp"

namespace vumo::field {
namespace {

using enum VumoCommunicationError;

bool isBroadcast(const ModuleIdentifier& module) {
    return module.stationAddress == everyStation;
}

/// A module answers a write with the parameter's value after it.
BusResult<bus::Word> wordAfterWrite(const BusResult<std::string>& reply) {
    if (!reply) {
        return std::unexpected(reply.error());
    }
    const auto words = parseHexString(*reply, 1);
    return words ? BusResult<bus::Word>(words->front()) : std::unexpected(invalidReply);
}

BusResult<std::string> decoded(const BusResult<std::string>& reply) {
    return reply ? bus::decode_cp1252(bus::as_bytes(*reply)) : reply;
}

std::vector<MemoryReadConfig> runsOfParameters(const std::vector<BitLocation>& bits) {
    std::set<int> parameters;
    for (const auto& bit : bits) {
        parameters.insert(bit.parameter);
    }
    std::vector<MemoryReadConfig> runs;
    for (const int parameter : parameters) {
        if (!runs.empty() && runs.back().last + 1 == parameter) {
            runs.back().last = parameter;
        } else {
            runs.push_back({parameter, parameter});
        }
    }
    return runs;
}

} // namespace

Async<BusResult<std::string>> Vumo::enquiry(ModuleIdentifier module) {
    co_return decoded(co_await genMsg(std::string(typeEnquiryPayload), module));
}

Async<BusResult<RawEnquiryParts>> Vumo::rawExtendedTypeEnquiry(ModuleIdentifier module) {
    const auto text = decoded(co_await genMsg(std::string(extendedTypeEnquiryPayload), module));
    co_return text ? parseExtendedEnquiryReply(*text) : std::unexpected(text.error());
}

Async<BusResult<ExtendedTypeEnquiryParts>> Vumo::extendedTypeEnquiry(ModuleIdentifier module) {
    const auto raw = co_await rawExtendedTypeEnquiry(module);
    if (!raw) {
        co_return std::unexpected(raw.error());
    }
    if (const auto* extended = std::get_if<ExtendedTypeEnquiryParts>(&*raw)) {
        co_return *extended;
    }
    const auto& plain = std::get<TypeEnquiryParts>(*raw);
    const auto plcString = co_await readText(module.presuming({plain.deviceType, plain.version}), plcStringLocation);
    if (!plcString) {
        co_return std::unexpected(plcString.error());
    }
    ExtendedTypeEnquiryParts parts{
        .deviceType = plain.deviceType, .version = plain.version, .flag = plain.suffixFlag.value_or(true)};
    if (const auto plc = parsePlcString(*plcString)) {
        parts.variant = plc->variant;
        parts.option = plc->option;
        parts.plcVersion = plc->plcVersion;
    }
    co_return parts;
}

Async<BusResult<bus::Words>> Vumo::readMemory(ModuleIdentifier module, MemoryReadConfig range, MemoryType memory) {
    int longestRun = canSafelyMultiParamRead(module.presumedDevice) ? bus::max_run_length : 1;
    bus::Words words;
    for (int next = range.first; next <= range.last;) {
        const int count = std::min(range.last - next + 1, longestRun);
        const auto reply = co_await genMsg(readPayload(memory, next, count), module);
        if (count > 1 && failedWith(reply, silent)) {
            longestRun = 1; // The firmware may be older than its type suggests.
            continue;
        }
        const auto run = reply ? parseHexString(*reply, count) : std::nullopt;
        if (!run) {
            co_return std::unexpected(reply ? invalidReply : reply.error());
        }
        words.insert(words.end(), run->begin(), run->end());
        next += count;
    }
    co_return words;
}

Async<BusResult<bus::Word>> Vumo::readParameter(ModuleIdentifier module, int parameter, MemoryType memory) {
    const auto words = co_await readMemory(module, {parameter, parameter}, memory);
    co_return words ? BusResult<bus::Word>(words->front()) : std::unexpected(words.error());
}

Async<BusResult<std::string>> Vumo::readText(ModuleIdentifier module, MemoryReadConfig range) {
    const auto words = co_await readMemory(module, range, MemoryType::Eeprom);
    co_return words ? BusResult<std::string>(bus::decode_param_words_string(*words)) : std::unexpected(words.error());
}

Async<std::vector<BusResult<bool>>> Vumo::readBits(ModuleIdentifier module, std::vector<BitLocation> bits,
                                                   MemoryType memory) {
    std::vector<BusResult<bool>> results(bits.size());
    for (const auto run : runsOfParameters(bits)) {
        const auto words = co_await readMemory(module, run, memory);
        for (std::size_t i = 0; i < bits.size(); ++i) {
            const auto [parameter, bit] = bits[i];
            if (parameter < run.first || parameter > run.last) {
                continue;
            }
            if (words) {
                results[i] = bus::bit_of((*words)[parameter - run.first], bit);
            } else {
                results[i] = std::unexpected(words.error());
            }
        }
    }
    co_return results;
}

Async<BusResult<bool>> Vumo::readBit(ModuleIdentifier module, BitLocation bit, MemoryType memory) {
    co_return (co_await readBits(module, {bit}, memory)).front();
}

Async<BusResult<int>> Vumo::readPartialParameter(ModuleIdentifier module, PartialParameter field) {
    const auto word = co_await readParameter(module, field.parameter, MemoryType::Eeprom);
    co_return word ? BusResult<int>(field.valueIn(*word)) : std::unexpected(word.error());
}

Async<BusResult<bool>> Vumo::writeBit(bool value, MemoryType memory, ModuleIdentifier module, BitLocation bit) {
    const auto reply = co_await genMsg(writeBitPayload(memory, bit.parameter, bit.bit, value), module);
    const auto word = wordAfterWrite(reply);
    // Modules act on a broadcast silently, or all talk at once.
    if (isBroadcast(module) && (reply || failedWith(reply, silent) || failedWith(reply, doubleAddressing) ||
                                failedWith(reply, invalidReply))) {
        co_return true;
    }
    co_return word ? BusResult<bool>(bus::bit_of(*word, bit.bit) == value) : std::unexpected(word.error());
}

Async<BusResult<bool>> Vumo::writeParameter(bus::Word value, ModuleIdentifier module, int parameter,
                                            MemoryType memory) {
    const auto reply = co_await genMsg(writeParameterPayload(memory, parameter, value), module, !isBroadcast(module));
    if (isBroadcast(module) && (reply || failedWith(reply, silent))) {
        co_return true;
    }
    const auto word = wordAfterWrite(reply);
    co_return word ? BusResult<bool>(*word == value) : std::unexpected(word.error());
}

Async<BusResult<bus::Word>> Vumo::writeParameterEcho(bus::Word value, ModuleIdentifier module, int parameter) {
    co_return wordAfterWrite(co_await genMsg(writeParameterPayload(MemoryType::Eeprom, parameter, value), module));
}

Async<BusResult<bool>> Vumo::writePartialParameter(int value, ModuleIdentifier module, PartialParameter field) {
    BusResult<bus::Word> old = 0;
    if (field.mask() != 0xFFFF) {
        old = co_await readParameter(module, field.parameter, MemoryType::Eeprom);
    }
    if (!old) {
        co_return std::unexpected(old.error());
    }
    co_return co_await writeParameter(field.withValue(*old, value), module, field.parameter);
}

Async<BusResult<bool>> Vumo::sendSeqAddrMessage(Address offer) {
    std::optional<VumoCommunicationError> failure;
    // The waiting module may be in group 0, which has its own broadcast, or in any other.
    for (const int group : {0, everyGroup}) {
        const auto recipient = ModuleIdentifier::at({group, everyStation});
        const auto reply = co_await genMsg(seqAddrPayload(offer, group == everyGroup), recipient);
        if (reply && reply->empty()) {
            co_return true;
        }
        if (!reply && reply.error() != VumoCommunicationError::silent && !failure) {
            failure = reply.error();
        }
    }
    co_return failure ? BusResult<bool>(std::unexpect, *failure) : BusResult<bool>(false);
}

} // namespace vumo::field
