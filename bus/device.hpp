#pragma once

// How modules and central units name themselves: a type code, a variant, an option and versions.

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "bus/codec/bytes.hpp"

namespace vumo::bus {

/// A three-character type code, or whatever other text a unit gave in its place.
class DeviceType {
public:
    // clang-format off
    enum Code : std::uint8_t {
        QX0, QX1, QX2, QX3, T01, T03, KV2, KV3, VR2, U01, U02, W02, W03, W30, N12, N27, N45, N48, N49, LG1, LG2, J32,
        Other,
    };

    /// In the order of `Code`.
    static constexpr std::array<std::string_view, Other> known_codes = {
        "QX0", "QX1", "QX2", "QX3", "T01", "T03", "KV2", "KV3", "VR2", "U01", "U02",
        "W02", "W03", "W30", "N12", "N27", "N45", "N48", "N49", "LG1", "LG2", "J32"};
    // clang-format on

    /// Implicit, so that `type == DeviceType::QX2` reads as it should. `Other` has an empty text.
    DeviceType(Code code = Other) : code_(code) {}

    Code code() const { return code_; }

    /// The code, or for `Other` the text as it was received.
    std::string_view text() const { return code_ == Other ? other_text_ : known_codes[code_]; }

    auto operator<=>(const DeviceType&) const = default;

private:
    friend DeviceType device_type_from_code(std::string_view text);

    Code code_;
    std::string other_text_;
};

/// Exact and case-sensitive; every other text gives `Other`.
DeviceType device_type_from_code(std::string_view text);

/// Its text, or "Unknown" when that is empty.
std::string to_string(const DeviceType& type);

struct Version {
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint16_t patch = 0;

    auto operator<=>(const Version&) const = default;
};

/// Two or three numbers joined by ".".
std::optional<Version> parse_version(std::string_view text);

/// Always three numbers: "3.86.0".
std::string to_string(const Version& version);

/// What a model text such as "QX2-1_004 V3.86" says.
struct DeviceModel {
    DeviceType device_type;
    std::uint8_t variant = 0;
    std::uint16_t option = 0;
    std::optional<Version> version;

    bool operator==(const DeviceModel&) const = default;
};

std::optional<DeviceModel> parse_device_model(std::string_view text);

/// What a text such as "QX2 V3.86:9AF" says: the reply to a type enquiry, and a central unit's identity.
struct PlcVersion {
    DeviceType device_type;
    Version version;
    std::optional<std::uint16_t> checksum;

    bool operator==(const PlcVersion&) const = default;
};

/// Any text may follow the version.
std::optional<PlcVersion> parse_plc_version(std::string_view text);

/// The six fields with which newer modules answer the extended enquiry.
struct FullIdentity {
    DeviceType device_type;
    std::uint8_t variant = 0;
    std::optional<std::uint16_t> option;
    Version firmware_version;
    std::optional<Version> plc_version;
    std::uint64_t serial_number = 0;

    bool operator==(const FullIdentity&) const = default;
};

/// The answer to the extended enquiry. Older modules give the short form, which always has its checksum.
using ModuleIdentity = std::variant<FullIdentity, PlcVersion>;

/// Reads the unescaped payload of the reply.
std::optional<ModuleIdentity> parse_module_identity(ByteView payload);

const DeviceType& device_type_of(const ModuleIdentity& identity);
const Version& firmware_version_of(const ModuleIdentity& identity);

/// Whether a module's firmware may be too old to read a run of EEPROM parameters. Any firmware can do that in RAM.
bool is_version_below_3_86(const std::optional<DeviceType>& type, const std::optional<Version>& version,
                           bool is_eeprom);

} // namespace vumo::bus
