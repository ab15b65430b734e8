#include "simulator/devices/unit.hpp"

#include <utility>

#include <fmt/core.h>

#include "bus/codec/cp1252.hpp"
#include "bus/codec/numbers.hpp"

namespace vumo::sim {
namespace {

constexpr std::size_t ram_size = bus::max_parameter + 1;

} // namespace

Unit::Unit(const UnitSetup& setup, std::size_t eeprom_size, Time now)
    : traits_(traits_of(setup)),
      firmware_(setup.firmware),
      fixed_type_text_(setup.type_text),
      ram_(ram_size),
      eeprom_(eeprom_size),
      now_(now),
      answers_runs_(is_at_least(firmware_, traits_.runs_since)),
      address_(setup.address),
      plugged_(setup.plugged) {
    eeprom_.set(param::baud_code, param::baud_code_4800);
    eeprom_.set(param::station, setup.address.station);
}

void Unit::commission(const UnitSetup& setup) {
    lay_over(MemType::Eeprom, setup);
    restart();
    lay_over(MemType::Ram, setup);
}

void Unit::lay_over(MemType type, const UnitSetup& setup) {
    for (const auto& [location, value] : setup.memory) {
        if (location.first == type) {
            memory(type)[location.second] = value;
        }
    }
}

bool Unit::hears(const Recipient& recipient) const {
    return (recipient.is_broadcast() || recipient.station == address_.station) &&
           (!recipient.group || *recipient.group == address_.group) &&
           (recipient.type.empty() || recipient.type == traits_.code) && is_alive();
}

std::string Unit::type_text() const {
    if (fixed_type_text_) {
        const Bytes bytes = bus::encode_cp1252(*fixed_type_text_).bytes;
        return {bytes.begin(), bytes.end()};
    }
    return fmt::format("{} V{}:{}", traits_.code, firmware_, has_group_bit() ? "8A0" : "0A0");
}

std::optional<std::string> Unit::answer(const Operation& operation, History<WriteRecord>& writes) {
    auto reply = answer_now(operation, writes);
    if (reply) {
        for (const auto& [location, step] : faults.counting) {
            const auto [type, high] = location;
            if (high + 1 < memory(type).size()) {
                const auto count = (std::uint32_t{peek(type, high)} << 16 | peek(type, high + 1)) + step;
                memory(type)[high] = static_cast<Word>(count >> 16);
                memory(type)[high + 1] = static_cast<Word>(count);
            }
        }
    }
    return reply;
}

std::optional<std::string> Unit::answer_now(const Operation& operation, History<WriteRecord>& writes) {
    if (const auto* request = std::get_if<Read>(&operation)) {
        return read(*request);
    }
    if (const auto* request = std::get_if<Write>(&operation)) {
        return write(*request, writes);
    }
    if (const auto* offer = std::get_if<AddressOffer>(&operation)) {
        return take_offer(offer->address) ? std::optional{std::string{}} : std::nullopt;
    }
    return std::holds_alternative<ExtendedEnquiry>(operation) ? extended_text() : type_text();
}

std::optional<std::string> Unit::read(const Read& request) {
    const std::size_t end = request.first + request.count;
    const bool refuses_run = request.count > 1 && (!answers_runs_ || faults.silent_on_runs);
    if (refuses_run || end > memory(request.memory).size()) {
        return std::nullopt;
    }
    std::string payload;
    for (Param param = request.first; param < end; ++param) {
        payload += bus::hex4_text(peek(request.memory, param));
        was_read(request.memory, param);
    }
    return payload;
}

std::optional<std::string> Unit::write(const Write& request, History<WriteRecord>& writes) {
    const auto [type, param, bits, mask] = request;
    if (runs_out(faults.silent_from_write)) {
        faults.silent = true;
    }
    if (faults.silent || param >= memory(type).size()) {
        return std::nullopt;
    }
    const Word old_value = peek(type, param);
    const auto value = static_cast<Word>((old_value & ~mask) | bits);
    writes.add({address_, type, param, value});
    const auto refused = faults.refused_writes.find({type, param});
    const bool is_refused = refused != faults.refused_writes.end() && use_up(refused->second);
    const auto misstored = faults.wrong_read_back_from.find({type, param});
    if (misstored != faults.wrong_read_back_from.end() && runs_out(misstored->second)) {
        faults.wrong_read_back.insert(misstored->first);
        faults.wrong_read_back_from.erase(misstored);
    }
    if (is_refused || faults.protected_words.contains({type, param}) || !accepts(type, param, value)) {
        return bus::hex4_text(old_value);
    }
    return bus::hex4_text(store(type, param, faults.wrong_read_back.contains({type, param}) ? value ^ 1 : value));
}

Word Unit::store(MemType type, Param param, Word value) {
    if (param == param::restart && value == param::restart_command) {
        restart();
        if (type == MemType::Ram) {
            // The central unit's commands answer a write with no value, so its clients read the word back.
            ram_[param] = value;
        }
        return value;
    }
    return was_written(type, param, std::exchange(memory(type)[param], value));
}

Word Unit::peek(MemType type, Param param) {
    refresh(type, param);
    return memory(type)[param];
}

void Unit::poke(MemType type, Param param, Word value) {
    store(type, param, value);
}

void Unit::set_plugged(bool plugged) {
    if (std::exchange(plugged_, plugged) == plugged) {
        return;
    }
    if (plugged) {
        restart();
    } else {
        lose_power();
    }
}

void Unit::take_address(int group) {
    const int station = eeprom_.get(param::station);
    if (group < bus::address_segment_limit && station >= 1 && station < bus::address_segment_limit) {
        address_ = {static_cast<std::uint8_t>(group), static_cast<std::uint8_t>(station)};
    }
}

} // namespace vumo::sim
