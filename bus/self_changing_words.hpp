#pragma once

// The words that a unit changes by itself once it has acted on a write, so that reading one back right after the
// write need not give the written value although the unit took it. A read-back looks here before it compares.
// What real hardware does between the write and the read-back has not been confirmed: the rules hold either way.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <variant>

#include "bus/address.hpp"
#include "bus/device.hpp"
#include "bus/parameter.hpp"

namespace vumo::bus {

enum class UnitKind : std::uint8_t {
    CentralUnit,
    /// A module of a type that the table does not tell apart. What the table says of this kind holds for every module,
    /// so that a rule for one type on the same word must come before it (`every_rule_can_hold`).
    Module,
    /// A module that drives dampers, whose RAM 8 is its identification.
    DamperModule,
    // The I/O modules, whose RAM 8 to 11 hold their terminals, each type as its data points say.
    LG1,
    N27,
    N45,
    T03,
};

/// Whether a rule for units of the kind `named` holds for a unit of the kind `unit`.
constexpr bool is_of_kind(UnitKind unit, UnitKind named) {
    return unit == named || (named == UnitKind::Module && unit != UnitKind::CentralUnit);
}

inline constexpr std::array unit_kinds{UnitKind::CentralUnit, UnitKind::Module, UnitKind::DamperModule, UnitKind::LG1,
                                       UnitKind::N27,         UnitKind::N45,    UnitKind::T03};

/// What a word that a unit gave after a write is.
enum class Held : std::uint8_t {
    /// Read back after the write, when the unit may have acted on it.
    ReadBack,
    /// The unit's answer to the write on the serial line: the word as the unit stored it, before it acted on it.
    Answer,
};

/// How a write of the word is confirmed.
enum class ReadBack : std::uint8_t {
    /// At the same address, comparing the bits in `kept`.
    KeptBits,
    /// At the station that the written word names in its high byte, where the unit answers from then on.
    AtWrittenStation,
    /// At the group that the written word names in its low byte, likewise.
    AtWrittenGroup,
    /// Not at all, not even by the answer to the write: the unit restarts and stores nothing, so that whatever it
    /// answers says nothing of the write.
    Never,
};

/// How a word counts on by itself, as a clock's words do: up from `lowest`, and back to it after `highest`, or after
/// any value from `last` on where the end of the count varies (the days of a month).
struct Count {
    Word lowest = 0;
    Word highest = 0xFFFF;
    Word last = highest;
};

/// Whether a word that counts as `count` says reaches `to` in one step from `from`.
constexpr bool is_next_step(const Count& count, Word from, Word to) {
    const bool counts_up = from < count.highest && to == from + 1;
    const bool starts_again = from >= count.last && from <= count.highest && to == count.lowest;
    return counts_up || starts_again;
}

struct SelfChangingWord {
    /// None for every unit.
    std::optional<UnitKind> kind;
    MemType memory = MemType::Eeprom;
    ParamNumber parameter = 0;
    /// None for every value written.
    std::optional<Word> value;
    ReadBack read_back = ReadBack::KeptBits;
    Word kept = 0xFFFF;
    /// Bits that the unit drives itself, as its own outputs or as inputs that follow their terminals, so that they
    /// may change at any moment: a read-back judges them only where the write changes them.
    Word driven = 0;
    /// Bits that the unit sets and clears by itself whatever is written, so that neither its answer nor a read-back
    /// says anything of a write to them: they are not judged.
    Word own = 0;
    /// How the word counts on by itself, for a word of a running clock, or none: a read-back or an answer one step
    /// on from the value written says that the unit took it and then counted.
    std::optional<Count> counts;
};

inline constexpr Word restart_command = 0xFFFF;

/// A damper module's command word, in RAM, and what each of its bits commands, from bit 0 on; the later bits have
/// no name. The relay's bit lies where the data-point tables put it, which is not confirmed.
inline constexpr ParamNumber module_command_word = 44;
inline constexpr std::array<std::string_view, 6> module_command_names{
    "force open", "external fire", "detector reset", "close dampers", "function test", "relay",
};

/// A damper module whose EEPROM word 2 has this bit answers a write of its command word with its status word, not
/// with the command word as it stored it.
inline constexpr ParamNumber module_answer_word = 2;
inline constexpr Word status_answer_bit = 0x0004;

/// A word of the central unit's running clock, which counts as `count` says unless the clock is held. Its read-back is
/// the word written, or one step on where the clock ticked in between; an old time that the unit kept is neither.
constexpr SelfChangingWord clock_word(ParamNumber parameter, Count count) {
    return {.kind = UnitKind::CentralUnit, .memory = MemType::Ram, .parameter = parameter, .counts = count};
}

inline constexpr std::array self_changing_words{
    // A restart, whichever memory it is written to.
    SelfChangingWord{.memory = MemType::Eeprom, .parameter = 0, .value = restart_command, .read_back = ReadBack::Never},
    SelfChangingWord{.memory = MemType::Ram, .parameter = 0, .value = restart_command, .read_back = ReadBack::Never},
    // The station, and a module's group: the unit moves as soon as it has stored them.
    SelfChangingWord{.memory = MemType::Eeprom, .parameter = 1, .read_back = ReadBack::AtWrittenStation},
    SelfChangingWord{
        .kind = UnitKind::Module, .memory = MemType::Eeprom, .parameter = 0, .read_back = ReadBack::AtWrittenGroup},
    // The watchdog time in bits 0 to 7; bit 15 asks the unit to send that time to its damper modules, and clears
    // once it has.
    SelfChangingWord{.kind = UnitKind::CentralUnit, .memory = MemType::Eeprom, .parameter = 66, .kept = 0x7FFF},
    // The commands of a damper module: bit 2 resets the detector and bit 4 starts a function test, and both
    // clear once the module has taken them. The others stay until written again.
    SelfChangingWord{
        .kind = UnitKind::Module, .memory = MemType::Ram, .parameter = module_command_word, .kept = 0xFFEB},
    // The central unit's outputs: the sum alarm, fire and detector service relays and OUT4 in bits 0 to 3, which its
    // firmware drives as they are set up, and its OK, alarm and error LEDs in bits 4 to 6.
    SelfChangingWord{.kind = UnitKind::CentralUnit, .memory = MemType::Ram, .parameter = 56, .driven = 0x007F},
    // RAM 8 to 11 of an I/O module, as its data points say: the outputs that a client writes, which the module keeps
    // as written, and the bits that follow its terminals, inputs and short flags, and the latches that it sets when an
    // input trips. An N27's bits serve as inputs and outputs alike. A T03's RAM 8 holds its outputs and relays in bits
    // 0 to 7 and the identify bit 8, which clears once the module has blinked.
    SelfChangingWord{.kind = UnitKind::LG1, .memory = MemType::Ram, .parameter = 9, .driven = 0x000F},
    SelfChangingWord{.kind = UnitKind::LG1, .memory = MemType::Ram, .parameter = 10, .driven = 0x000F},
    SelfChangingWord{.kind = UnitKind::N27, .memory = MemType::Ram, .parameter = 8, .driven = 0xFFFF},
    SelfChangingWord{.kind = UnitKind::N27, .memory = MemType::Ram, .parameter = 9, .driven = 0xFFFF},
    SelfChangingWord{.kind = UnitKind::N27, .memory = MemType::Ram, .parameter = 10, .driven = 0xFFFF},
    SelfChangingWord{.kind = UnitKind::N27, .memory = MemType::Ram, .parameter = 11, .driven = 0xFFFF},
    SelfChangingWord{.kind = UnitKind::N45, .memory = MemType::Ram, .parameter = 9, .driven = 0x3FFF},
    SelfChangingWord{.kind = UnitKind::N45, .memory = MemType::Ram, .parameter = 11, .driven = 0x000F},
    SelfChangingWord{.kind = UnitKind::T03, .memory = MemType::Ram, .parameter = 8, .kept = 0xFEFF},
    SelfChangingWord{.kind = UnitKind::T03, .memory = MemType::Ram, .parameter = 9, .driven = 0xC00F},
    SelfChangingWord{.kind = UnitKind::T03, .memory = MemType::Ram, .parameter = 10, .driven = 0x000F},
    SelfChangingWord{.kind = UnitKind::T03, .memory = MemType::Ram, .parameter = 11, .driven = 0x000F},
    // A damper module's identification: bit 8 makes it blink and clears once it has, and the module sets bit 15
    // itself while it is identified by hand. The few bits of RAM 9 and 10 that some types drive are not written.
    SelfChangingWord{
        .kind = UnitKind::DamperModule, .memory = MemType::Ram, .parameter = 8, .kept = 0xFEFF, .own = 0x8000},
    // The central unit's clock, year to weekday, runs on by itself unless it is held (RAM 55).
    clock_word(48, {}),
    clock_word(49, {.lowest = 1, .highest = 12}),
    clock_word(50, {.lowest = 1, .highest = 31, .last = 28}),
    clock_word(51, {.highest = 23}),
    clock_word(52, {.highest = 59}),
    clock_word(53, {.highest = 59}),
    clock_word(54, {.highest = 6}),
    // Bits 0 and 1 of RAM 55 hold the clock (1), or take the time written to it (3) and then may clear.
    SelfChangingWord{
        .kind = UnitKind::CentralUnit, .memory = MemType::Ram, .parameter = 55, .value = 3, .kept = 0xFFFC},
    // Bit 0 resets every detector, and the unit sets bit 1 once they have been reset.
    SelfChangingWord{.kind = UnitKind::CentralUnit, .memory = MemType::Ram, .parameter = 197, .kept = 0xFFFD},
};

/// Whether a rule for units of the kind `narrow` holds for no unit that a rule for `wide` leaves out; none is every
/// unit.
constexpr bool is_within(std::optional<UnitKind> narrow, std::optional<UnitKind> wide) {
    return !wide || (narrow && is_of_kind(*narrow, *wide));
}

/// Whether every rule of `words` holds where it is meant to. The first rule that holds for a write wins, so an earlier
/// rule on the same word may be an exception to a later one, for fewer kinds of unit or one value, but must not hide
/// it: a later rule for no more kinds than an earlier one for as many values (a rule for one type after a rule for
/// every module on the same word, or a rule written twice), and a later rule for one value after an earlier one for
/// every value, would never hold where they overlap.
constexpr bool every_rule_can_hold(std::span<const SelfChangingWord> words) {
    for (std::size_t later = 0; later < words.size(); ++later) {
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            const auto& first = words[earlier];
            const auto& then = words[later];
            const bool sameWord = first.memory == then.memory && first.parameter == then.parameter;
            const bool kindsMeet = is_within(first.kind, then.kind) || is_within(then.kind, first.kind);
            const bool coversValue = !first.value || first.value == then.value;
            const bool narrowerValue = !first.value && then.value;
            if (sameWord && kindsMeet && coversValue && (is_within(then.kind, first.kind) || narrowerValue)) {
                return false;
            }
        }
    }
    return true;
}

static_assert(every_rule_can_hold(self_changing_words), "a rule of the table is hidden behind an earlier one");

/// The parameters that some rule names, for a unit of any kind, which spares nearly every word the search.
inline constexpr auto parameters_with_rules = [] {
    std::array<bool, 256> named{};
    for (const auto& word : self_changing_words) {
        named.at(word.parameter) = true;
    }
    return named;
}();

/// Whether some rule names the parameter. A unit of every kind keeps any other word as written.
constexpr bool has_rules(ParamNumber parameter) {
    return parameter < parameters_with_rules.size() && parameters_with_rules[parameter];
}

/// The unit's own rule for a write, or none when the unit keeps the word as written.
constexpr std::optional<SelfChangingWord> self_changing_word(UnitKind kind, MemType memory, ParamNumber parameter,
                                                             Word value) {
    if (!has_rules(parameter)) {
        return std::nullopt;
    }
    for (const auto& word : self_changing_words) {
        // The parameter first, since it tells nearly every word apart.
        if (word.parameter == parameter && word.memory == memory && (!word.kind || is_of_kind(kind, *word.kind)) &&
            word.value.value_or(value) == value) {
            return word;
        }
    }
    return std::nullopt;
}

/// How a unit of the kind confirms a write of the word: where it is read back, and the bits that the read-back
/// judges, none for a word that is never read back.
constexpr std::pair<ReadBack, Word> confirmation(UnitKind kind, MemType memory, ParamNumber parameter, Word value) {
    const auto word = self_changing_word(kind, memory, parameter, value).value_or(SelfChangingWord{});
    switch (word.read_back) {
    case ReadBack::KeptBits:
        return {word.read_back, word.kept};
    case ReadBack::Never:
        return {word.read_back, 0};
    case ReadBack::AtWrittenStation:
    case ReadBack::AtWrittenGroup:
        break;
    }
    return {word.read_back, 0xFFFF};
}

/// Whether a unit of every kind confirms a write of the word alike, so that the unit need not be asked what it is.
constexpr bool confirmed_alike(MemType memory, ParamNumber parameter, Word value) {
    if (!has_rules(parameter)) {
        return true;
    }
    for (const UnitKind kind : unit_kinds) {
        if (confirmation(kind, memory, parameter, value) != confirmation(UnitKind::Module, memory, parameter, value)) {
            return false;
        }
    }
    return true;
}

/// Whether the word counts on by itself in a unit of some kind, as a running clock's words do, so that a unit may
/// overwrite it after it has answered a write: only a read-back says whether the unit took it.
constexpr bool counts_on(MemType memory, ParamNumber parameter, Word value) {
    if (!has_rules(parameter)) {
        return false;
    }
    for (const UnitKind kind : unit_kinds) {
        if (self_changing_word(kind, memory, parameter, value).value_or(SelfChangingWord{}).counts) {
            return true;
        }
    }
    return false;
}

/// The bits of the word that a unit of the kind drives itself.
constexpr Word driven_bits(UnitKind kind, MemType memory, ParamNumber parameter, Word value) {
    return self_changing_word(kind, memory, parameter, value).value_or(SelfChangingWord{}).driven;
}

/// Whether a unit of every kind drives the same bits of the word itself, so that whether it is read before a write to
/// it need not ask the unit what it is.
constexpr bool driven_alike(MemType memory, ParamNumber parameter, Word value) {
    if (!has_rules(parameter)) {
        return true;
    }
    for (const UnitKind kind : unit_kinds) {
        if (driven_bits(kind, memory, parameter, value) != driven_bits(UnitKind::Module, memory, parameter, value)) {
            return false;
        }
    }
    return true;
}

/// Whether a write of the word makes every unit restart, so that it stores nothing and whatever it answers says
/// nothing of the write.
constexpr bool stores_nothing(MemType memory, ParamNumber parameter, Word value) {
    return confirmation(UnitKind::Module, memory, parameter, value).first == ReadBack::Never &&
           confirmed_alike(memory, parameter, value);
}

/// Whether a unit that gave `held` after `written` was written to it took the write, `held` being what `as` says.
/// An answer on the serial line is the word as the unit stored it, before it acted on it, and is judged on every bit;
/// a read-back on the bits that the unit keeps. Either way the bits that the unit drives itself are judged only where
/// the write changed them from `before`, and all of them when that is not known; the bits that it sets by itself are
/// not judged, nor is any bit of a word where the unit stores nothing. A word that counts on by itself may be one step
/// on.
constexpr bool holds_as_written(UnitKind kind, MemType memory, ParamNumber parameter, Word written, Word held,
                                std::optional<Word> before = std::nullopt, Held as = Held::ReadBack) {
    const auto word = self_changing_word(kind, memory, parameter, written).value_or(SelfChangingWord{});
    const auto [read_back, kept] = confirmation(kind, memory, parameter, written);
    const bool restarted = read_back == ReadBack::Never;
    const bool counted_on = word.counts && is_next_step(*word.counts, written, held);
    if (restarted || counted_on) {
        return true;
    }
    const bool is_answer = as == Held::Answer;
    const Word stored = is_answer ? Word{0xFFFF} : kept;
    const Word unchanged = before ? static_cast<Word>(~(*before ^ written)) : Word{0};
    const auto judged = static_cast<Word>(stored & ~word.own & ~(word.driven & unchanged));
    return (written & judged) == (held & judged);
}

/// Whether reading the word back after a write to a unit of the kind can tell anything of the write.
constexpr bool is_read_back(UnitKind kind, MemType memory, ParamNumber parameter, Word value) {
    return confirmation(kind, memory, parameter, value).second != 0;
}

/// Where a unit at `at` answers once `written` has gone to the word: a number outside the bus leaves it where it was.
constexpr VumoAddr address_after(const SelfChangingWord& word, VumoAddr at, Word written) {
    const auto within = [](int named, int lowest, std::uint8_t otherwise) {
        return named >= lowest && named < address_segment_limit ? static_cast<std::uint8_t>(named) : otherwise;
    };
    switch (word.read_back) {
    case ReadBack::AtWrittenStation:
        return {at.group, within(written >> 8, 1, at.station)};
    case ReadBack::AtWrittenGroup:
        return {within(written & 0xFF, 0, at.group), at.station};
    case ReadBack::KeptBits:
    case ReadBack::Never:
        break;
    }
    return at;
}

/// Where a module at `at` answers once it has taken a write of `written` to the word and then holds `held` there, so
/// that the writes after it reach it: a write to all modules at once leaves each where its own address says.
inline BusUnit module_after_write(BusUnit at, MemType memory, ParamNumber parameter, Word written, Word held) {
    const auto* module = std::get_if<VumoAddr>(&at);
    if (module == nullptr || is_broadcast(at)) {
        return at;
    }
    const auto rule = self_changing_word(UnitKind::Module, memory, parameter, written).value_or(SelfChangingWord{});
    return address_after(rule, *module, held);
}

constexpr bool is_central_unit(DeviceType::Code code) {
    return code == DeviceType::VR2 || code == DeviceType::KV2 || code == DeviceType::KV3;
}

/// The kind of a unit that names itself with the code.
constexpr UnitKind unit_kind_of(DeviceType::Code code) {
    if (is_central_unit(code)) {
        return UnitKind::CentralUnit;
    }
    switch (code) {
    case DeviceType::QX0:
    case DeviceType::QX1:
    case DeviceType::QX2:
    case DeviceType::QX3:
    case DeviceType::LG2:
        return UnitKind::DamperModule;
    case DeviceType::LG1:
        return UnitKind::LG1;
    case DeviceType::N27:
        return UnitKind::N27;
    case DeviceType::N45:
        return UnitKind::N45;
    case DeviceType::T03:
        return UnitKind::T03;
    default:
        return UnitKind::Module;
    }
}

} // namespace vumo::bus
