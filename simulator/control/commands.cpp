#include "simulator/control/commands.hpp"

#include <algorithm>
#include <array>
#include <functional>
#include <stdexcept>

#include <fmt/format.h>

#include "simulator/control/arguments.hpp"

namespace vumo::sim {
namespace {

/// What is left to do once a command's arguments have all been read, so that a bad one changes nothing.
/// It appends its output to the text.
using Action = std::function<void(std::string&)>;

template <class... Values>
void add_line(std::string& output, fmt::format_string<Values...> format, Values&&... values) {
    output += fmt::format(format, std::forward<Values>(values)...) + '\n';
}

/// For the commands that have no output.
template <class Work>
Action quietly(Work work) {
    return [work](std::string&) { work(); };
}

Action change(UnitHandle unit, std::function<void(UnitFaults&)> how) {
    return quietly([=] { unit.change_faults(how); });
}

Action change(Simulator& building, std::function<void(BusFaults&)> how) {
    return quietly([&building, how] { building.change_faults(how); });
}

Action help(Simulator&, Arguments&) {
    return [](std::string& output) { output = command_help(); };
}

std::string state_of(const UnitHandle& module) {
    std::string state;
    state += module.flag(StatusFlag::Fire) ? " fire" : "";
    state += module.flag(StatusFlag::FunctionTest) ? " testing" : "";
    state += module.is_blinking() ? " blinking" : "";
    return state;
}

Action list(Simulator& building, Arguments&) {
    return [&building](std::string& output) {
        const auto show = [&](std::string_view name, const UnitHandle& unit, std::string_view state) {
            add_line(output, "{:<8}{} {}{}", name, bus::format_vumo_addr(unit.address()), unit.type(),
                     unit.is_plugged() ? state : " unplugged");
        };
        show("central", building.central(), "");
        for (int number = 0; const UnitHandle& module : building.modules()) {
            show(fmt::format("@{}", ++number), module, state_of(module));
        }
    };
}

Action press(Simulator&, Arguments& arguments) {
    const auto unit = arguments.unit();
    const auto how = arguments.at_end() ? Press::Short : static_cast<Press>(arguments.choice({"tap", "short", "long"}));
    return quietly([=] { unit.press(how); });
}

template <bool Plugged>
Action plug(Simulator&, Arguments& arguments) {
    return quietly([unit = arguments.unit()] { unit.set_plugged(Plugged); });
}

Action adapter(Simulator& building, Arguments& arguments) {
    return [&building, plugged = arguments.choice({"unplug", "plug"}) == 1](std::string& output) {
        building.set_adapter_plugged(plugged);
        if (plugged) {
            add_line(output, "{}", building.serial_path());
        }
    };
}

Action echo(Simulator& building, Arguments& arguments) {
    return quietly([&building, on = arguments.on_or_off()] { building.set_echo(on); });
}

Action smoke(Simulator&, Arguments& arguments) {
    const auto unit = arguments.unit();
    if (arguments.at_end()) {
        return quietly([=] { unit.trip_detector(); });
    }
    return quietly([unit, present = arguments.on_or_off()] { unit.set_smoke(present); });
}

Action flag(Simulator&, Arguments& arguments) {
    const auto unit = arguments.unit();
    const auto which = static_cast<StatusFlag>(
        arguments.choice({"standby", "fire", "previous-cable-break", "damper1-error", "function-test", "damper2-error",
                          "damper-error", "over-temperature", "damper1-closed", "damper1-open", "damper2-closed",
                          "damper2-open", "detector-standby", "smoke", "service", "cable-break"}));
    return quietly([unit, which, on = arguments.on_or_off()] { unit.set_flag(which, on); });
}

Action stuck(Simulator&, Arguments& arguments) {
    const auto unit = arguments.unit();
    const int damper = arguments.number("a damper's number");
    return quietly([unit, damper, on = arguments.on_or_off()] { unit.set_stuck(damper, on); });
}

Action read(Simulator&, Arguments& arguments) {
    const auto unit = arguments.unit();
    const auto [memory, first] = arguments.location();
    const Word count = arguments.number_or(1, "a count");
    return
        [=](std::string& output) { add_line(output, "{:04X}", fmt::join(unit.read_words(memory, first, count), " ")); };
}

Action write(Simulator&, Arguments& arguments) {
    const auto unit = arguments.unit();
    const auto [memory, first] = arguments.location();
    Words words;
    do {
        words.push_back(arguments.number("a value"));
    } while (!arguments.at_end());
    return quietly([=] { unit.write_words(memory, first, words); });
}

Action telegrams(Simulator& building, Arguments&) {
    return [&building](std::string& output) {
        for (const auto& [link, request, reply] : building.telegrams()) {
            add_line(output, "{} {:02X} -> {}", link == Link::Serial ? "serial" : "net", fmt::join(request, " "),
                     reply.empty() ? "silent" : fmt::format("{:02X}", fmt::join(reply, " ")));
        }
    };
}

Action commands(Simulator& building, Arguments&) {
    return [&building](std::string& output) {
        for (const auto& [code, id, fields] : building.commands()) {
            std::string line = fmt::format("{:02} id {} {}", static_cast<int>(code), id, fmt::join(fields, " "));
            // A client's bytes must not end the line.
            std::ranges::replace_if(line, [](char byte) { return byte < ' ' || byte > '~'; }, '?');
            add_line(output, "{}", line);
        }
    };
}

Action writes(Simulator& building, Arguments&) {
    return [&building](std::string& output) {
        for (const auto& [unit, memory, param, value] : building.writes()) {
            add_line(output, "{} {} {} {:04X}", bus::format_vumo_addr(unit), memory == MemType::Ram ? "ram" : "eeprom",
                     param, value);
        }
    };
}

Action clear(Simulator& building, Arguments&) {
    return quietly([&building] { building.clear_traffic(); });
}

Action skip(Simulator& building, Arguments& arguments) {
    const std::chrono::seconds time{arguments.number("a number of seconds")};
    return quietly([&building, time] { building.skip(time); });
}

Action delay(Simulator& building, Arguments& arguments) {
    return change(building, [time = arguments.milliseconds()](BusFaults& faults) { faults.delay = time; });
}

template <bool UnitFaults::* Fault>
Action switch_fault(Simulator&, Arguments& arguments) {
    const auto unit = arguments.unit();
    return change(unit, [on = arguments.on_or_off()](UnitFaults& faults) { faults.*Fault = on; });
}

template <int UnitFaults::* Fault>
Action count_fault(Simulator&, Arguments& arguments) {
    const auto unit = arguments.unit();
    return change(unit, [count = arguments.number_or(1, "a count")](UnitFaults& faults) { faults.*Fault = count; });
}

template <std::set<Location> UnitFaults::* Fault>
Action word_fault(Simulator&, Arguments& arguments) {
    const auto unit = arguments.unit();
    return change(unit, [location = arguments.location()](UnitFaults& faults) { (faults.*Fault).insert(location); });
}

Action protect(Simulator&, Arguments& arguments) {
    const auto unit = arguments.unit();
    const auto location = arguments.location();
    if (arguments.at_end()) {
        return change(unit, [location](UnitFaults& faults) { faults.protected_words.insert(location); });
    }
    return change(unit, [location, count = arguments.number("a count")](UnitFaults& faults) {
        faults.refused_writes[location] = count;
    });
}

Action short_on(Simulator&, Arguments& arguments) {
    const auto unit = arguments.unit();
    const auto location = arguments.location();
    if (arguments.at_end()) {
        return change(unit, [location](UnitFaults& faults) { faults.shorting_words.insert(location); });
    }
    return change(unit, [location, nth = arguments.number("a count")](UnitFaults& faults) {
        faults.shorting_from[location] = nth;
    });
}

Action misstore_from(Simulator&, Arguments& arguments) {
    const auto unit = arguments.unit();
    const auto location = arguments.location();
    return change(unit, [location, nth = arguments.number("a count")](UnitFaults& faults) {
        faults.wrong_read_back_from[location] = nth;
    });
}

Action count(Simulator&, Arguments& arguments) {
    const auto unit = arguments.unit();
    const auto location = arguments.location();
    return change(unit, [location, step = arguments.number_or(1, "a step")](UnitFaults& faults) {
        faults.counting[location] = step;
    });
}

Action late(Simulator&, Arguments& arguments) {
    const auto unit = arguments.unit();
    const Duration lateness = arguments.milliseconds();
    return change(unit, [lateness, count = arguments.number_or(1, "a count")](UnitFaults& faults) {
        faults.lateness = lateness;
        faults.late_replies = count;
    });
}

Action short_circuit(Simulator& building, Arguments& arguments) {
    const auto kind = static_cast<ShortCircuit>(arguments.choice({"off", "ground", "ac", "dc"}));
    return change(building, [kind](BusFaults& faults) { faults.short_circuit = kind; });
}

Action failed_send(Simulator& building, Arguments& arguments) {
    return change(building, [on = arguments.on_or_off()](BusFaults& faults) { faults.failed_send = on; });
}

Action drop(Simulator& building, Arguments& arguments) {
    if (arguments.at_end()) {
        return quietly([&building] { building.drop_connections(); });
    }
    return change(building, [nth = arguments.number("a count")](BusFaults& faults) { faults.drop_at_command = nth; });
}

Action mend(Simulator& building, Arguments& arguments) {
    if (!arguments.at_end()) {
        return quietly([unit = arguments.unit()] { unit.set_faults({}); });
    }
    return quietly([&building] {
        building.set_faults({});
        building.central().set_faults({});
        for (const UnitHandle& module : building.modules()) {
            module.set_faults({});
        }
    });
}

struct Command {
    std::string_view name;
    std::string_view arguments;
    std::string_view purpose;
    Action (*read)(Simulator&, Arguments&);
};

constexpr auto all_commands = std::to_array<Command>({
    {"help", "", "Show this", help},
    {"list", "", "List the units", list},
    {"press", "UNIT [tap|short|long]", "Press a module's button", press},
    {"plug", "UNIT", "Connect a unit", plug<true>},
    {"unplug", "UNIT", "Disconnect a unit", plug<false>},
    {"adapter", "plug|unplug", "Connect or disconnect the serial adapter", adapter},
    {"echo", "on|off", "Let the serial adapter echo", echo},
    {"smoke", "UNIT [on|off]", "A puff of smoke, or smoke that stays", smoke},
    {"flag", "UNIT NAME [on|off]", "Force a status flag; a wrong name lists them", flag},
    {"stuck", "UNIT 1|2 [on|off]", "Jam a damper", stuck},
    {"read", "UNIT ram|eeprom PARAM [COUNT]", "Show words, in hexadecimal", read},
    {"write", "UNIT ram|eeprom PARAM VALUE...", "Store words", write},
    {"telegrams", "", "List the module telegrams received", telegrams},
    {"commands", "", "List the central unit's network commands received", commands},
    {"writes", "", "List the writes received", writes},
    {"clear", "", "Empty those three lists", clear},
    {"skip", "SECONDS", "Let time pass for the devices", skip},
    {"delay", "MILLISECONDS", "Delay every reply", delay},
    {"silent", "UNIT [on|off]", "Neither act nor answer", switch_fault<&UnitFaults::silent>},
    {"silent-from", "UNIT N", "Fall silent at the n-th write from now", count_fault<&UnitFaults::silent_from_write>},
    {"no-runs", "UNIT [on|off]", "Stay silent on runs of words", switch_fault<&UnitFaults::silent_on_runs>},
    {"protect", "UNIT ram|eeprom PARAM [COUNT]", "Refuse writes to a word, or only the next ones", protect},
    {"misstore", "UNIT ram|eeprom PARAM", "Make a word read back wrong", word_fault<&UnitFaults::wrong_read_back>},
    {"misstore-from", "UNIT ram|eeprom PARAM N", "Make a word read back wrong from its n-th write from now",
     misstore_from},
    {"short-on", "UNIT ram|eeprom PARAM [N]", "Short the bus to ground at a write to a word, or from its n-th from now",
     short_on},
    {"count", "UNIT ram|eeprom PARAM [STEP]", "Let PARAM and the word after it count up after every answer", count},
    {"double", "UNIT [on|off]", "Let a second unit answer too", switch_fault<&UnitFaults::double_address>},
    {"corrupt", "UNIT [COUNT]", "Spoil the next replies' checksums", count_fault<&UnitFaults::corrupt_replies>},
    {"late", "UNIT MILLISECONDS [COUNT]", "Delay the next replies", late},
    {"short", "ground|ac|dc|off", "Short the bus", short_circuit},
    {"failed-send", "[on|off]", "Garble telegrams as they leave", failed_send},
    {"drop", "[N]", "Close the network connections now, or at the n-th command", drop},
    {"drop-on", "UNIT ram|eeprom PARAM", "Close the network connections at each write to a word",
     word_fault<&UnitFaults::dropping_words>},
    {"mend", "[UNIT]", "End a unit's faults, or all faults and the delay", mend},
});

} // namespace

std::string run_command(Simulator& simulator, std::string_view line) {
    try {
        Arguments arguments{simulator, line};
        const auto name = arguments.word("a command");
        const auto command = std::ranges::find(all_commands, name, &Command::name);
        if (command == all_commands.end()) {
            throw std::invalid_argument{fmt::format("unknown command \"{}\"; try help", name)};
        }
        const Action action = command->read(simulator, arguments);
        arguments.finish();
        std::string output;
        action(output);
        add_line(output, "{}", ok_line);
        return output;
    } catch (const std::exception& error) {
        return fmt::format("{}{}\n", error_prefix, error.what());
    }
}

std::string command_help() {
    std::string text;
    for (const Command& command : all_commands) {
        add_line(text, "  {:<38}{}", fmt::format("{} {}", command.name, command.arguments), command.purpose);
    }
    add_line(text, "UNIT is central, an address (00:05), or a module's number in the list (@3).");
    add_line(text, "Numbers are decimal, or hexadecimal after 0x.");
    return text;
}

} // namespace vumo::sim
