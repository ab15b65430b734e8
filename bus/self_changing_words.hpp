#pragma once

// The words that a unit changes by itself once it has acted on a write, so that reading one back right after the
// write need not give the written value although the unit took it. A read-back looks here before it compares.
// What real hardware does between the write and the read-back has not been confirmed: the rules hold either way.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "bus/address.hpp"
#include "bus/device.hpp"
#include "bus/parameter.hpp"

namespace vumo::bus {

enum class UnitKind : std::uint8_t {
    CentralUnit,
    /// A module. What the table says of this kind holds for an I/O module too.
    Module,
    /// A module whose terminals lie in RAM 8 to 11.
    IoModule,
};

/// Whether a rule for units of the kind `named` holds for a unit of the kind `unit`.
constexpr bool is_of_kind(UnitKind unit, UnitKind named) {
    return unit == named || (named == UnitKind::Module && unit == UnitKind::IoModule);
}

inline constexpr std::array unit_kinds{UnitKind::CentralUnit, UnitKind::Module, UnitKind::IoModule};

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

/// A word of the central unit's RAM that it keeps changing by itself, so that reading it back says nothing. The answer
/// to the write still holds the word as stored.
constexpr SelfChangingWord running_central_word(ParamNumber parameter) {
    return {.kind = UnitKind::CentralUnit, .memory = MemType::Ram, .parameter = parameter, .kept = 0};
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
    // An I/O module's terminals, whose bits serve as inputs and as outputs alike. A damper module keeps these words as
    // written: RAM 8 is its identification, and the few bits of RAM 9 and 10 that some types drive are not written.
    SelfChangingWord{.kind = UnitKind::IoModule, .memory = MemType::Ram, .parameter = 8, .driven = 0xFFFF},
    SelfChangingWord{.kind = UnitKind::IoModule, .memory = MemType::Ram, .parameter = 9, .driven = 0xFFFF},
    SelfChangingWord{.kind = UnitKind::IoModule, .memory = MemType::Ram, .parameter = 10, .driven = 0xFFFF},
    SelfChangingWord{.kind = UnitKind::IoModule, .memory = MemType::Ram, .parameter = 11, .driven = 0xFFFF},
    // The central unit's clock, year to weekday, runs on by itself unless it is held.
    running_central_word(48),
    running_central_word(49),
    running_central_word(50),
    running_central_word(51),
    running_central_word(52),
    running_central_word(53),
    running_central_word(54),
    // Bits 0 and 1 of RAM 55 hold the clock (1), or take the time written to it (3) and then may clear.
    SelfChangingWord{
        .kind = UnitKind::CentralUnit, .memory = MemType::Ram, .parameter = 55, .value = 3, .kept = 0xFFFC},
    // Bit 0 resets every detector, and the unit sets bit 1 once they have been reset.
    SelfChangingWord{.kind = UnitKind::CentralUnit, .memory = MemType::Ram, .parameter = 197, .kept = 0xFFFD},
};

/// The unit's own rule for a write, or none when the unit keeps the word as written.
constexpr std::optional<SelfChangingWord> self_changing_word(UnitKind kind, MemType memory, ParamNumber parameter,
                                                             Word value) {
    for (const auto& word : self_changing_words) {
        if ((!word.kind || is_of_kind(kind, *word.kind)) && word.memory == memory && word.parameter == parameter &&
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
    for (const UnitKind kind : unit_kinds) {
        if (confirmation(kind, memory, parameter, value) != confirmation(UnitKind::Module, memory, parameter, value)) {
            return false;
        }
    }
    return true;
}

/// The bits of the word that a unit of the kind drives itself.
constexpr Word driven_bits(UnitKind kind, MemType memory, ParamNumber parameter, Word value) {
    return self_changing_word(kind, memory, parameter, value).value_or(SelfChangingWord{}).driven;
}

/// Whether a unit of any kind drives bits of the word itself, so that the word is read before a write to it.
constexpr bool drives_bits(MemType memory, ParamNumber parameter, Word value) {
    for (const UnitKind kind : unit_kinds) {
        if (driven_bits(kind, memory, parameter, value) != 0) {
            return true;
        }
    }
    return false;
}

/// Whether a unit that gave `held` after `written` was written to it took the write, `held` being what `as` says.
/// An answer on the serial line is judged on every bit, and on none where the unit stores nothing; a read-back on the
/// bits that the unit keeps. Either way the bits that the unit drives itself are judged only where the write changed
/// them from `before`, and all of them when that is not known.
constexpr bool holds_as_written(UnitKind kind, MemType memory, ParamNumber parameter, Word written, Word held,
                                std::optional<Word> before = std::nullopt, Held as = Held::ReadBack) {
    const auto [read_back, kept] = confirmation(kind, memory, parameter, written);
    const Word compared = as == Held::ReadBack || read_back == ReadBack::Never ? kept : Word{0xFFFF};
    const Word unchanged = before ? static_cast<Word>(~(*before ^ written)) : Word{0};
    const auto judged = static_cast<Word>(compared & ~(driven_bits(kind, memory, parameter, written) & unchanged));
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

constexpr bool is_central_unit(DeviceType::Code code) {
    return code == DeviceType::VR2 || code == DeviceType::KV2 || code == DeviceType::KV3;
}

/// The modules that the device catalog lists with terminals.
constexpr bool is_io_module(DeviceType::Code code) {
    return code == DeviceType::LG1 || code == DeviceType::N27 || code == DeviceType::N45 || code == DeviceType::T03;
}

/// The kind of a unit that names itself with the code.
constexpr UnitKind unit_kind_of(DeviceType::Code code) {
    if (is_central_unit(code)) {
        return UnitKind::CentralUnit;
    }
    return is_io_module(code) ? UnitKind::IoModule : UnitKind::Module;
}

} // namespace vumo::bus
