#include "simulator/unit_handle.hpp"

#include <stdexcept>

#include <fmt/core.h>

#include "bus/codec/param_text.hpp"
#include "simulator/links/shared_bus.hpp"

namespace vumo::sim {
namespace {

void require_parameters(const Unit& unit, MemType memory, Param first, std::size_t count) {
    if (first + count > unit.memory_size(memory)) {
        throw std::out_of_range{fmt::format("the last parameter is {}", unit.memory_size(memory) - 1)};
    }
}

} // namespace

Module& UnitHandle::module() const {
    auto* module = dynamic_cast<Module*>(unit_);
    if (module == nullptr) {
        throw std::invalid_argument{"the central unit is not a module"};
    }
    return *module;
}

VumoAddr UnitHandle::address() const {
    return bus_->get([&](FieldBus&) { return unit_->address(); });
}

std::string UnitHandle::type() const {
    return std::string{unit_->traits().code};
}

bool UnitHandle::is_plugged() const {
    return bus_->get([&](FieldBus&) { return unit_->is_plugged(); });
}

Word UnitHandle::read(MemType memory, Param param) const {
    return read_words(memory, param, 1).front();
}

Words UnitHandle::read_words(MemType memory, Param first, std::size_t count) const {
    require_parameters(*unit_, memory, first, count);
    return bus_->get([&](FieldBus&) {
        Words words;
        for (Param param = first; words.size() < count; ++param) {
            words.push_back(unit_->peek(memory, param));
        }
        return words;
    });
}

std::string UnitHandle::read_text(MemType memory, Param first, std::size_t word_count) const {
    return bus::decode_param_words_string(read_words(memory, first, word_count));
}

void UnitHandle::write(MemType memory, Param param, Word value) const {
    write_words(memory, param, {value});
}

void UnitHandle::write_words(MemType memory, Param first, const Words& words) const {
    require_parameters(*unit_, memory, first, words.size());
    bus_->use([&](FieldBus&) {
        for (Param param = first; const Word word : words) {
            unit_->poke(memory, param++, word);
        }
    });
}

void UnitHandle::write_text(MemType memory, Param first, std::string_view text, std::size_t word_count) const {
    write_words(memory, first, bus::encode_param_words_string(text, word_count).words);
}

void UnitHandle::set_plugged(bool plugged) const {
    bus_->use([&](FieldBus&) { unit_->set_plugged(plugged); });
}

void UnitHandle::press(Press press) const {
    bus_->use([&](FieldBus& bus) { bus.press(module(), press); });
}

bool UnitHandle::is_blinking() const {
    return bus_->get([&](FieldBus&) { return module().is_blinking(); });
}

void UnitHandle::trip_detector() const {
    set_flag(StatusFlag::SmokeDetected);
}

void UnitHandle::set_smoke(bool present) const {
    bus_->use([&](FieldBus&) { module().set_smoke(present); });
}

void UnitHandle::set_stuck(int damper, bool stuck) const {
    bus_->use([&](FieldBus&) { module().set_stuck(damper, stuck); });
}

bool UnitHandle::flag(StatusFlag flag) const {
    return bus_->get([&](FieldBus&) { return (module().status() & bit_of(flag)) != 0; });
}

void UnitHandle::set_flag(StatusFlag flag, bool on) const {
    bus_->use([&](FieldBus&) { module().force_flag(flag, on); });
}

UnitFaults UnitHandle::faults() const {
    return bus_->get([&](FieldBus&) { return unit_->faults; });
}

void UnitHandle::set_faults(UnitFaults faults) const {
    change_faults([&](UnitFaults& old_faults) { old_faults = std::move(faults); });
}

void UnitHandle::change_faults(const std::function<void(UnitFaults&)>& change) const {
    bus_->use([&](FieldBus&) { change(unit_->faults); });
}

} // namespace vumo::sim
