#include "bus/device.hpp"

#include <algorithm>

#include <fmt/core.h>
#include <re2/re2.h>

#include "bus/codec/cp1252.hpp"
#include "bus/codec/numbers.hpp"
#include "platform/text.hpp"

namespace vumo::bus {
namespace {

/// A QX2 with one of these options is variant 1 even when its model text does not say so.
constexpr std::array<std::uint16_t, 4> qx2_variant_1_options = {20, 21, 25, 123};

constexpr Version first_qx2_with_eeprom_runs{.major = 3, .minor = 86};

std::optional<FullIdentity> parse_full_identity(ByteView payload) {
    constexpr std::size_t field_count = 6;
    const auto fields = platform::split(as_chars(payload), '\0');
    if (fields.size() < field_count) {
        return std::nullopt;
    }
    const auto variant = u8_from_decimal(fields[1]);
    const auto option = u16_from_decimal(fields[2]);
    const auto firmware_version = parse_version(fields[3]);
    const auto plc_version = parse_version(fields[4]);
    const auto serial_number = parse_unsigned<std::uint64_t>(fields[5]);
    const bool optional_fields_are_valid = (option || fields[2].empty()) && (plc_version || fields[4].empty());
    if (!variant || !firmware_version || !serial_number || !optional_fields_are_valid) {
        return std::nullopt;
    }
    return FullIdentity{.device_type = device_type_from_code(decode_cp1252(as_bytes(fields[0]))),
                        .variant = *variant,
                        .option = option ? std::optional(*option) : std::nullopt,
                        .firmware_version = *firmware_version,
                        .plc_version = plc_version,
                        .serial_number = *serial_number};
}

} // namespace

DeviceType device_type_from_code(std::string_view text) {
    const auto& codes = DeviceType::known_codes;
    DeviceType type(static_cast<DeviceType::Code>(std::ranges::find(codes, text) - codes.begin()));
    if (type.code_ == DeviceType::Other) {
        type.other_text_ = text;
    }
    return type;
}

std::string to_string(const DeviceType& type) {
    return std::string(type.text().empty() ? "Unknown" : type.text());
}

std::optional<Version> parse_version(std::string_view text) {
    const auto parts = platform::split(text, '.');
    if (parts.size() != 2 && parts.size() != 3) {
        return std::nullopt;
    }
    const auto major = u16_from_decimal(parts[0]);
    const auto minor = u16_from_decimal(parts[1]);
    const auto patch = u16_from_decimal(parts.size() == 3 ? parts[2] : "0");
    if (!major || !minor || !patch) {
        return std::nullopt;
    }
    return Version{.major = *major, .minor = *minor, .patch = *patch};
}

std::string to_string(const Version& version) {
    return fmt::format("{}.{}.{}", version.major, version.minor, version.patch);
}

std::optional<DeviceModel> parse_device_model(std::string_view text) {
    static const RE2 pattern(R"(([a-zA-Z][a-zA-Z0-9]{2})(?:-(\d+))?[_ ]?(\d{3})[_ -]?)"
                             R"((?:(?:[Vv][Ee]?[Rr]?)?(?:(\d)[.,]?(\d+)|(\d+\.\d+\.\d+)))?)");
    std::string code;
    std::string variant_digits;
    DeviceModel model;
    std::string major;
    std::string minor;
    std::string dotted_version;
    if (!RE2::FullMatch(text, pattern, &code, &variant_digits, &model.option, &major, &minor, &dotted_version)) {
        return std::nullopt;
    }
    const auto variant = u8_from_decimal(variant_digits.empty() ? "0" : variant_digits);
    const auto version_text = major.empty() ? dotted_version : major + '.' + minor;
    model.version = parse_version(version_text);
    if (!variant || (!model.version && !version_text.empty())) {
        return std::nullopt;
    }
    model.device_type = device_type_from_code(code);
    const bool implies_variant_1 = model.device_type == DeviceType::QX2 && *variant == 0 &&
                                   std::ranges::count(qx2_variant_1_options, model.option) != 0;
    model.variant = implies_variant_1 ? 1 : *variant;
    return model;
}

std::optional<PlcVersion> parse_plc_version(std::string_view text) {
    static const RE2 pattern(R"(^(...) [Vv][Ee]?[Rr]? ?(\d+\.\d+(?:\.\d+)?)(?::([0-9a-fA-F]{3}))?)");
    std::string code;
    std::string version_text;
    std::string checksum_digits;
    if (!RE2::PartialMatch(text, pattern, &code, &version_text, &checksum_digits)) {
        return std::nullopt;
    }
    const auto version = parse_version(version_text);
    if (!version) {
        return std::nullopt;
    }
    const auto checksum = parse_unsigned<std::uint16_t>(checksum_digits, 16);
    return PlcVersion{.device_type = device_type_from_code(code),
                      .version = *version,
                      .checksum = checksum ? std::optional(*checksum) : std::nullopt};
}

std::optional<ModuleIdentity> parse_module_identity(ByteView payload) {
    if (as_chars(payload).contains('\0')) {
        return parse_full_identity(payload);
    }
    auto short_form = parse_plc_version(decode_cp1252(payload));
    return short_form && short_form->checksum ? short_form : std::nullopt;
}

const DeviceType& device_type_of(const ModuleIdentity& identity) {
    return std::visit([](const auto& form) -> const DeviceType& { return form.device_type; }, identity);
}

const Version& firmware_version_of(const ModuleIdentity& identity) {
    const auto* full = std::get_if<FullIdentity>(&identity);
    return full ? full->firmware_version : std::get<PlcVersion>(identity).version;
}

bool is_version_below_3_86(const std::optional<DeviceType>& type, const std::optional<Version>& version,
                           bool is_eeprom) {
    if (!is_eeprom) {
        return false;
    }
    switch (type ? type->code() : DeviceType::Other) {
    case DeviceType::Other:
    case DeviceType::QX1:
        return true;
    case DeviceType::QX2:
        return !version || *version < first_qx2_with_eeprom_runs;
    default:
        return false;
    }
}

} // namespace vumo::bus
