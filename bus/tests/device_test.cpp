#include <algorithm>

#include "bus/device.hpp"
#include "bus/tests/support/values.hpp"

namespace vumo::bus {
namespace {

/// "|" stands for the zero byte between fields.
std::optional<ModuleIdentity> identity_of(std::string payload) {
    std::ranges::replace(payload, '|', '\0');
    return parse_module_identity(as_bytes(payload));
}

TEST(DeviceType, OnlyExactCodesAreKnown) {
    EXPECT_EQ(device_type_from_code("QX0"), DeviceType::QX0);
    EXPECT_EQ(device_type_from_code("J32"), DeviceType::J32);
    for (const auto* text : {"qx2", "QX", "QX22"}) {
        EXPECT_EQ(device_type_from_code(text).code(), DeviceType::Other);
        EXPECT_EQ(to_string(device_type_from_code(text)), text);
    }
    EXPECT_NE(device_type_from_code("AAA"), device_type_from_code("BBB"));
    EXPECT_EQ(to_string(device_type_from_code("")), "Unknown");
}

TEST(Version, HasTwoOrThreeNumbers) {
    EXPECT_EQ(to_string(parse_version("+3.086").value()), "3.86.0");
    EXPECT_EQ(parse_version("1.2.3"), (Version{1, 2, 3}));
    for (const auto* text : {"", "3", "3.", "1.2.3.4", "1.65536", "1.x"}) {
        EXPECT_EQ(parse_version(text), std::nullopt) << text;
    }
}

TEST(DeviceModel, IsReadFromItsManySpellings) {
    const std::pair<std::string_view, std::optional<DeviceModel>> cases[] = {
        {"QX2-1_004 V3.86", DeviceModel{DeviceType::QX2, 1, 4, Version{3, 86}}},
        {"QX2_004", DeviceModel{DeviceType::QX2, 0, 4, std::nullopt}},
        {"QX2_020", DeviceModel{DeviceType::QX2, 1, 20, std::nullopt}},
        {"QX2-2_020", DeviceModel{DeviceType::QX2, 2, 20, std::nullopt}},
        {"QX1_020", DeviceModel{DeviceType::QX1, 0, 20, std::nullopt}},
        {"N45 120 386", DeviceModel{DeviceType::N45, 0, 120, Version{3, 86}}},
        {"LG1099-ver1,05", DeviceModel{DeviceType::LG1, 0, 99, Version{1, 5}}},
        {"T03_010_v12.4.7", DeviceModel{DeviceType::T03, 0, 10, Version{12, 4, 7}}},
        {"QX2-300_004", std::nullopt},
        {"QX2_004 V3.70000", std::nullopt},
        {"QX2_004 V1.2.70000", std::nullopt},
        {"QX2_004 V3.86 ", std::nullopt},
        {"2QX_004", std::nullopt},
    };
    for (const auto& [text, model] : cases) {
        EXPECT_EQ(parse_device_model(text), model) << text;
    }
}

TEST(PlcVersion, IsReadFromTheStartOfAText) {
    const std::pair<std::string_view, std::optional<PlcVersion>> cases[] = {
        {"QX2 V3.86:9aF", PlcVersion{DeviceType::QX2, {3, 86}, 0x9AF}},
        {"KV3 ver1.33 trailing text", PlcVersion{DeviceType::KV3, {1, 33}, std::nullopt}},
        {"VR2 VER 2.05B", PlcVersion{DeviceType::VR2, {2, 5}, std::nullopt}},
        {"Å€1 V1.2.3:12", PlcVersion{device_type_from_code("Å€1"), {1, 2, 3}, std::nullopt}},
        {"QX2V3.86", std::nullopt},
        {" QX2 V3.86", std::nullopt},
        {"QX2 V3.65536", std::nullopt},
    };
    for (const auto& [text, version] : cases) {
        EXPECT_EQ(parse_plc_version(text), version) << text;
    }
}

TEST(ModuleIdentity, ComesAsFieldsOrAsOneText) {
    EXPECT_EQ(identity_of("QX3|+2|120|1.4.2|2.10|18446744073709551615|more"),
              ModuleIdentity(FullIdentity{DeviceType::QX3, 2, 120, {1, 4, 2}, Version{2, 10}, UINT64_MAX}));
    EXPECT_EQ(identity_of("T03|0||1.4||9"),
              ModuleIdentity(FullIdentity{DeviceType::T03, 0, std::nullopt, {1, 4}, std::nullopt, 9}));
    EXPECT_EQ(identity_of("QX2 V3.86:9AF"), ModuleIdentity(PlcVersion{DeviceType::QX2, {3, 86}, 0x9AF}));

    for (const auto* payload : {"T03|0||1.4|", "T03|||1.4||9", "T03|256||1.4||9", "T03|0|x|1.4||9", "T03|0||||9",
                                "T03|0||1.4|2|9", "T03|0||1.4||", "QX2 V3.86", "QX2 V3.86:9AF|"}) {
        EXPECT_EQ(identity_of(payload), std::nullopt) << payload;
    }
}

} // namespace
} // namespace vumo::bus
