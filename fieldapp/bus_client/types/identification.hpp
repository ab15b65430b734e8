#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "fieldapp/bus_client/types/communication_error.hpp"
#include "fieldapp/bus_client/types/device_type.hpp"
#include "fieldapp/bus_client/types/version.hpp"

namespace vumo::field {

/// A plain type-enquiry reply, such as "QX2 V3.86:8A0".
struct TypeEnquiryParts {
    VumoDeviceType deviceType;
    Version version;
    /// Bit 0x800 of the suffix, which mirrors the module's group bit; none without a suffix.
    std::optional<bool> suffixFlag;

    bool operator==(const TypeEnquiryParts&) const = default;
};

/// All that a module tells about itself.
struct ExtendedTypeEnquiryParts {
    VumoDeviceType deviceType;
    Version version;
    std::optional<int> variant;
    std::optional<int> option;
    /// Only modules that answer in fields have one.
    std::optional<std::uint64_t> serialNumber;
    /// False when the module says that its group bit is clear.
    bool flag = true;
    std::optional<Version> plcVersion;

    bool operator==(const ExtendedTypeEnquiryParts&) const = default;
};

/// The name of a module's PLC program, such as "QX2-1_015 V1.23".
struct PlcParts {
    int variant = 0;
    int option = 0;
    std::optional<Version> plcVersion;

    bool operator==(const PlcParts&) const = default;
};

/// Newer modules answer the extended enquiry in fields, older ones with the plain text.
using RawEnquiryParts = std::variant<ExtendedTypeEnquiryParts, TypeEnquiryParts>;

/// The three readers take UTF-8.
std::optional<TypeEnquiryParts> parseTypeEnquiry(std::string_view text);
std::optional<PlcParts> parsePlcString(std::string_view text);
BusResult<RawEnquiryParts> parseExtendedEnquiryReply(std::string_view text);

} // namespace vumo::field
