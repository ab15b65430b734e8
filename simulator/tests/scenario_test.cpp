#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "bus/device.hpp"
#include "simulator/tests/building.hpp"
#include "tests/support/paths.hpp"
#include "tests/support/temp_folder.hpp"

namespace vumo::sim::test {
namespace {

TEST(Scenario, TheBuiltInBuildingsAreWhatTheyClaim) {
    const Scenario demo = load_scenario("demo");
    std::set<std::string> types{demo.central.type};
    for (const ModuleSetup& module : demo.modules) {
        types.insert(module.type);
    }
    EXPECT_EQ(types.size(), bus::DeviceType::known_codes.size());
    EXPECT_EQ(load_scenario("full-bus").modules.size(), 236);

    for (const std::string name : {"demo", "factory-new", "addressed", "full-bus"}) {
        Building building{load_scenario(name)};
        EXPECT_EQ(building.command(bus::NetCommand::BusStatus), name == "factory-new" ? "1000" : "0000") << name;
        EXPECT_EQ(building.central().read(Ram, 0x38), 0x10) << name;
    }
}

TEST(Scenario, ItsWordsReachAllOfTheEeprom) {
    Building building{parse_scenario(R"({"central": {"eeprom": {"0x40DF": 7}},
                                         "modules": [{"type": "T03", "eeprom": {"0x1005": "0x1013"}}]})")};
    EXPECT_EQ(building.central().read(Eeprom, 0x40DF), 7);
    EXPECT_EQ(building[0].read(Eeprom, 0x1005), 0x1013);
}

TEST(Scenario, AMistakeIsNamedByItsField) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"{", "not JSON"},
        {"[]", "the scenario: expected an object"},
        {R"({"module": []})", "module: unknown field"},
        {R"({"modules": [{"type": "QX2"}, {}]})", "modules[1].type: "},
        {R"({"modules": [7]})", "modules[0]: expected an object"},
        {R"({"modules": [{"type": "QX2", "address": "0:64"}]})", "modules[0].address: "},
        {R"({"modules": [{"type": "N45", "address": "61:1"}]})", "modules[0].address: N45 has no group address"},
        {R"({"modules": [{"type": "QX2", "address": "0:60", "count": 5}]})",
         "modules[0].count: expected a whole number from 1 to 4"},
        {R"({"modules": [{"type": "QX2", "firmware": 3.86}]})", "modules[0].firmware: expected a text"},
        {R"({"modules": [{"type": "QX2", "cell": 2}]})", "modules[0].cell: "},
        {R"({"modules": [{"type": "QX2", "ram": {"5": -1}}]})", "modules[0].ram.5: "},
        {R"({"modules": [{"type": "QX2", "eeprom": {"0x4000": 1}}]})", "modules[0].eeprom.0x4000: "},
        {R"({"modules": [{"type": "T03", "log": {"size": 4}}]})", "modules[0].log.size: unknown field"},
        {R"({"central": {"type": "QX2"}})", "central.type: "},
        {R"({"central": {"ip": "192.168.0.1"}})", "central.ip: "},
        {R"({"central": {"cells": [{"id": 0}]}})", "central.cells[0].id: "},
        {R"({"central": {"cells": [{"id": 2}, {}]}})", "central.cells[1].id: there is already a cell 2"},
    };
    for (const auto& [json, message] : cases) {
        try {
            parse_scenario(json);
            ADD_FAILURE() << "accepted " << json;
        } catch (const ScenarioError& error) {
            EXPECT_EQ(std::string{error.what()}.substr(0, message.size()), message);
        }
    }
}

/// "QX2-1_004" as a scenario, with the unit as it leaves the factory.
Scenario factory_new(const std::string& device_option) {
    nlohmann::json unit{{"type", device_option.substr(0, 3)}};
    if (device_option.size() > 3) {
        unit["variant"] = std::stoi(device_option.substr(4));
    }
    if (device_option.size() > 5) {
        unit["option"] = std::stoi(device_option.substr(6));
    }
    return Building::with(unit.dump());
}

TEST(Scenario, FactorySettingsAgreeWithTheModuleDefinitions) {
    int compared = 0;
    const auto folder = vumo::test::source_folder() / "workbench/frontend/src/data-points/defs";
    for (const auto& file : std::filesystem::directory_iterator{folder}) {
        if (file.path().extension() != ".json") {
            continue;
        }
        Building building{factory_new(file.path().stem())};
        const auto definition = nlohmann::json::parse(vumo::test::contents_of(file));
        for (const auto& [key, point] : definition.at("dataPoints").items()) {
            const auto& place = point.at("param");
            const auto preset = point.value("defaultValue", nlohmann::json{});
            if (!point.at("vumoWritable") || !(preset.is_boolean() || preset.is_number())) {
                continue;
            }
            const int expected = preset.is_boolean() ? preset.get<bool>() : preset.get<int>();
            const Field field{place.at("param"), place.value("bit", 0),
                              place.value("bitLength", place.contains("bit") ? 1 : 16)};
            EXPECT_EQ(field.in(building[0].read(Eeprom, field.param)), expected) << file.path().stem() << ' ' << key;
            ++compared;
        }
    }
    EXPECT_GT(compared, 100);
}

} // namespace
} // namespace vumo::sim::test
