// The tables of what each module type can do, and the address texts.

#include <gmock/gmock.h>

#include "fieldapp/app/vumo/addresses.hpp"
#include "fieldapp/app/vumo/device_constants.hpp"

namespace vumo::field {
namespace {

using enum KnownDeviceType;
using Predicate = bool (*)(const OptionalDeviceType&);

constexpr auto lastKnownType = j32;
const OptionalDeviceType unknownType = VumoDeviceType::fromArticleID("ZZ9");

std::set<KnownDeviceType> knownTypesWhere(const std::function<bool(const OptionalDeviceType&)>& holds) {
    std::set<KnownDeviceType> types;
    for (int type = 0; type <= static_cast<int>(lastKnownType); ++type) {
        if (holds(VumoDeviceType(static_cast<KnownDeviceType>(type)))) {
            types.insert(static_cast<KnownDeviceType>(type));
        }
    }
    return types;
}

TEST(DeviceConstants, EachCapabilityHoldsForItsTypes) {
    struct Case {
        const char* name;
        Predicate predicate;
        bool forNoneAndUnknown;
        std::set<KnownDeviceType> types;
    };
    const Case cases[] = {
        {"group", isGroupCompatible, false, {qx0, qx1, qx2, qx3, lg1, t03}},
        {"status bits", isStatusBitCompatible, true, {qx0, qx1, qx2, qx3, lg2}},
        {"identify", isIdentifyCompatible, true, {qx0, qx1, qx2, qx3, lg2, t03}},
        {"reversed identify", isReversedIdentifyCompatible, true, {qx3}},
        {"identify by a bit", isBitSetIdentifyCompatible, false, {qx3, t03}},
        {"damper function", isDamperFunctionCompatible, false, {qx3}},
        {"restart after an address change", restartsAfterAddressChange, false, {n12, n27, n45, n48, n49, lg1, w30}},
    };
    for (const auto& [name, predicate, forNoneAndUnknown, types] : cases) {
        EXPECT_EQ(knownTypesWhere(predicate), types) << name;
        EXPECT_EQ(predicate(std::nullopt), forNoneAndUnknown) << name;
        EXPECT_EQ(predicate(unknownType), forNoneAndUnknown) << name;
    }
}

TEST(DeviceConstants, EachParameterFieldIsReadFromItsTypes) {
    const std::pair<ParameterField, std::set<KnownDeviceType>> cases[] = {
        {ParameterField::watchdog, {qx1, qx2, qx3, lg2, n12, n27, n45, n49, lg1, t03}},
        {ParameterField::moduleId, {qx2, qx3, lg1, n12, n27, n45, t03}},
        {ParameterField::centralId, {qx2, qx3, lg1, n12, n27, n45, t03}},
        {ParameterField::plc, {qx1, qx2, qx3, t03}},
        {ParameterField::serialNumber, {qx3, t03}},
        {ParameterField::fwVersion, knownTypesWhere([](const auto&) { return true; })},
    };
    for (const auto& [field, types] : cases) {
        EXPECT_EQ(knownTypesWhere([field](const auto& type) { return moduleSupportsParamField(type, field); }), types)
            << static_cast<int>(field);
        EXPECT_TRUE(moduleSupportsParamField(std::nullopt, field));
        EXPECT_TRUE(moduleSupportsParamField(unknownType, field));
    }
}

TEST(DeviceConstants, KindsAndDamperFunctions) {
    EXPECT_EQ(knownTypesWhere([](const auto& type) { return getModuleKind(type) == ModuleKind::Damper; }),
              (std::set{qx1, qx2, qx3, lg2}));
    EXPECT_EQ(knownTypesWhere([](const auto& type) { return getModuleKind(type) == ModuleKind::IO; }),
              (std::set{n12, n27, n45, n48, n49, lg1, t03}));
    EXPECT_EQ(getModuleKind(qx0), ModuleKind::General);
    EXPECT_EQ(getModuleKind(std::nullopt), ModuleKind::Unknown);
    EXPECT_EQ(getModuleKind(unknownType), ModuleKind::Unknown);

    using enum DamperFunction;
    EXPECT_THAT(supportedDamperFunctions(qx3, 1), testing::ElementsAre(Fire, Evacuation));
    EXPECT_THAT(supportedDamperFunctions(qx3, 3),
                testing::ElementsAre(Fire, Evacuation, RegulatingFire, Regulating, SmokeControl));
    EXPECT_THAT(supportedDamperFunctions(qx3, 9), testing::IsEmpty());
    EXPECT_THAT(supportedDamperFunctions(qx3, std::nullopt), testing::IsEmpty());
    EXPECT_THAT(supportedDamperFunctions(qx2, 3), testing::IsEmpty());
}

TEST(DeviceConstants, TheWatchdogsScaleGoesByType) {
    EXPECT_EQ(watchdogValueToSeconds(9, n45), "2.25");
    EXPECT_EQ(watchdogValueToSeconds(10, n45), "2.5");
    EXPECT_EQ(watchdogValueToSeconds(12, n45), "3");
    EXPECT_EQ(watchdogValueToSeconds(12, qx2), "12");
    EXPECT_EQ(watchdogValueToSeconds(12, std::nullopt), "12");
    EXPECT_FALSE(watchdogValueToSeconds(12, VumoDeviceType::fromArticleID("ZZ9")));
    EXPECT_FALSE(watchdogValueToSeconds(12, kv3));
    EXPECT_EQ(watchdogValueToSeconds(std::unexpected(VumoCommunicationError::silent), qx2).error(),
              VumoCommunicationError::silent);
    EXPECT_EQ(watchdogToParameterValue(45, qx3), 45);
    EXPECT_EQ(watchdogToParameterValue(45, vr2), 45);
    EXPECT_EQ(watchdogToParameterValue(45, t03), 180);
    EXPECT_THROW(watchdogToParameterValue(45, kv3), std::invalid_argument);
}

TEST(Addresses, TextsAndOrder) {
    EXPECT_EQ(toAddressStr({0, 5}), "00 : 05");
    EXPECT_EQ(toAddressStr({0, 5}, true), "00:05");
    EXPECT_EQ(toAddressStr({7, 100}), "07 : 100");
    EXPECT_EQ(stIdToAddressStr(ModuleIdentifier::at({61, 12}), true), "61:12");

    const auto at = [](int group, int station) { return ModuleIdentifier::at({group, station}); };
    EXPECT_EQ(compareAddresses(at(0, 63), at(61, 1)), -1);
    EXPECT_EQ(compareAddresses(at(61, 7), at(61, 7)), 0);
    EXPECT_EQ(compareAddresses(at(61, 8), at(61, 7)), 1);

    const std::pair<Address, std::optional<Address>> next[] = {
        {{0, 58}, Address{0, 59}},  {{0, 59}, Address{61, 1}}, {{5, 59}, Address{61, 1}},
        {{62, 59}, Address{63, 1}}, {{63, 59}, std::nullopt},
    };
    for (const auto& [address, expected] : next) {
        EXPECT_EQ(nextSeqAddrAddress(address), expected) << toAddressStr(address);
    }
}

} // namespace
} // namespace vumo::field
