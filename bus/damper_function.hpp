#pragma once

// What a QX3 module can be set to do. The numbers are our own choice; real hardware has not confirmed them.

#include <array>
#include <cstdint>
#include <optional>

namespace vumo::bus {

/// The values are the variant numbers that the module reports.
enum class Qx3Variant : std::uint8_t { Fay = 1, FayPlus = 2, FayPro = 3 };

/// The values are the option numbers, which the module keeps in bits 0 to 5 of EEPROM parameter 35.
/// `Fire` has the number of the standard option, which product names leave out.
enum class DamperFunction : std::uint8_t {
    Fire = 4,
    Evacuation = 16,
    RegulatingFire = 17,
    Regulating = 18,
    SmokeControl = 19,
};

/// In the order in which they are offered.
inline constexpr std::array damper_functions{DamperFunction::Fire, DamperFunction::Evacuation,
                                             DamperFunction::RegulatingFire, DamperFunction::Regulating,
                                             DamperFunction::SmokeControl};

constexpr int option_number(DamperFunction function) {
    return static_cast<int>(function);
}

constexpr std::optional<DamperFunction> damper_function_from_option(std::optional<int> option) {
    for (const DamperFunction function : damper_functions) {
        if (option == option_number(function)) {
            return function;
        }
    }
    return std::nullopt;
}

constexpr std::optional<Qx3Variant> qx3_variant_from_number(std::optional<int> number) {
    for (const Qx3Variant variant : {Qx3Variant::Fay, Qx3Variant::FayPlus, Qx3Variant::FayPro}) {
        if (number == static_cast<int>(variant)) {
            return variant;
        }
    }
    return std::nullopt;
}

constexpr bool supports(Qx3Variant variant, DamperFunction function) {
    switch (function) {
    case DamperFunction::Fire:
    case DamperFunction::Evacuation:
        return true;
    case DamperFunction::RegulatingFire:
    case DamperFunction::Regulating:
        return variant != Qx3Variant::Fay;
    case DamperFunction::SmokeControl:
        return variant == Qx3Variant::FayPro;
    }
    return false;
}

} // namespace vumo::bus
