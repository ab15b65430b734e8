#include "simulator/devices/field_bus.hpp"

#include <algorithm>
#include <set>

#include "bus/telegram.hpp"

namespace vumo::sim {
namespace {

Modules make_modules(const Scenario& scenario, Time now) {
    Modules modules;
    for (const ModuleSetup& setup : scenario.modules) {
        modules.push_back(std::make_unique<Module>(setup, scenario.function_test_time, now));
    }
    return modules;
}

} // namespace

FieldBus::FieldBus(const Scenario& scenario, Time now)
    : modules_(make_modules(scenario, now)), central_(scenario, modules_, faults, now) {}

void FieldBus::catch_up(Time now) {
    const bool polled = central_.is_polling();
    for (const auto& module : modules_) {
        module->catch_up(now, polled);
    }
    central_.catch_up(now);
}

Exchange FieldBus::transmit(Link link, Bytes telegram) {
    Exchange exchange{.outcome = outcome_without_reply()};
    if (const auto request = parse_request(telegram)) {
        const Answer answer = deliver(link, request->recipient, request->operation);
        exchange = {.outcome = answer.outcome, .lateness = answer.lateness};
        if (answer.outcome == Outcome::Answered || answer.outcome == Outcome::Collision) {
            exchange.reply = bus::frame_module_reply(bus::as_bytes(answer.payload), request->flag);
            exchange.reply.back() ^= answer.corrupt || answer.outcome == Outcome::Collision ? 1 : 0;
        }
    }
    traffic.telegrams.add({link, std::move(telegram), exchange.reply});
    return exchange;
}

Answer FieldBus::relay(const Recipient& recipient, const Operation& operation) {
    if (recipient.is_broadcast() || !central_.hears(recipient)) {
        return deliver(Link::Net, recipient, operation);
    }
    const auto payload = central_.answer(operation, traffic.writes);
    return {.outcome = payload ? Outcome::Answered : Outcome::Silent, .payload = payload.value_or("")};
}

Outcome FieldBus::outcome_without_reply() const {
    if (faults.short_circuit != ShortCircuit::None) {
        return Outcome::Shorted;
    }
    return faults.failed_send ? Outcome::FailedSend : Outcome::Silent;
}

Answer FieldBus::deliver(Link link, const Recipient& recipient, const Operation& operation) {
    Answer answer{.outcome = outcome_without_reply()};
    if (!faults.lets_telegrams_pass()) {
        return answer;
    }
    const bool is_offer = std::holds_alternative<AddressOffer>(operation);
    if (is_offer) {
        offer_address(recipient, operation, answer);
    }
    const auto reach = [&](Unit& unit) {
        if (is_offer || !unit.hears(recipient)) {
            return;
        }
        if (recipient.is_broadcast() && std::holds_alternative<Write>(operation)) {
            unit.answer(operation, traffic.writes);
        } else {
            ask(unit, operation, answer);
        }
    };
    for (const auto& module : modules_) {
        reach(*module);
        module->feed_watchdog();
    }
    if (link == Link::Serial) {
        reach(central_);
    }
    return answer;
}

/// Of several modules that wait, the one whose button was pressed first takes the address.
void FieldBus::offer_address(const Recipient& recipient, const Operation& offer, Answer& answer) {
    std::vector<Module*> waiting;
    for (const auto& module : modules_) {
        if (module->waiting_since() && module->hears(recipient)) {
            waiting.push_back(module.get());
        }
    }
    std::ranges::sort(waiting, {}, &Module::waiting_since);
    for (Module* module : waiting) {
        if (answer.outcome == Outcome::Silent) {
            ask(*module, offer, answer);
        }
    }
}

void FieldBus::ask(Unit& unit, const Operation& operation, Answer& answer) {
    auto payload = unit.answer(operation, traffic.writes);
    if (!payload) {
        return;
    }
    const auto* write = std::get_if<Write>(&operation);
    if (write) {
        const Location location{write->memory, write->param};
        const auto later = unit.faults.shorting_from.find(location);
        if (later != unit.faults.shorting_from.end() && runs_out(later->second)) {
            unit.faults.shorting_words.insert(location);
            unit.faults.shorting_from.erase(later);
        }
    }
    if (write && unit.faults.shorting_words.contains({write->memory, write->param})) {
        faults.short_circuit = ShortCircuit::ToGround;
        answer = {.outcome = Outcome::Shorted};
        return;
    }
    const bool collides =
        answer.outcome != Outcome::Silent || (unit.faults.double_address && !use_up(unit.faults.lone_replies));
    answer = {
        .outcome = collides ? Outcome::Collision : Outcome::Answered,
        .payload = std::move(*payload),
        .corrupt = !use_up(unit.faults.whole_replies_first) && use_up(unit.faults.corrupt_replies),
        .lateness = use_up(unit.faults.late_replies) ? unit.faults.lateness : Duration::zero(),
    };
}

bool FieldBus::drops_write_to(const Recipient& recipient, const Location& word) const {
    const auto drops = [&](const Unit& unit) {
        return unit.hears(recipient) && unit.faults.dropping_words.contains(word);
    };
    return drops(central_) || std::ranges::any_of(modules_, [&](const auto& module) { return drops(*module); });
}

bool FieldBus::has_double_address() const {
    std::set<VumoAddr> taken{central_.address()};
    return central_.faults.double_address || std::ranges::any_of(modules_, [&](const auto& module) {
               return module->is_alive() && (module->faults.double_address || !taken.insert(module->address()).second);
           });
}

} // namespace vumo::sim
