#include "simulator/scenario/scenario.hpp"

#include <algorithm>
#include <limits>

#include <fmt/core.h>

#include "bus/damper_function.hpp"
#include "bus/device.hpp"
#include "platform/storage/files.hpp"
#include "platform/text.hpp"
#include "simulator/devices/device_traits.hpp"
#include "simulator/devices/module/event_log.hpp"
#include "simulator/scenario/fields.hpp"
#include "simulator/written.hpp"

namespace vumo::sim {
namespace {

struct BuiltIn {
    std::string_view name;
    std::string_view json;
};

constexpr BuiltIn built_in_scenarios[] = {
#include "built_in_scenarios.inc"
};

constexpr int last_station = bus::address_segment_limit - 1;
constexpr int standard_option = 4;
constexpr std::uint64_t first_serial_number = 240001;
constexpr std::size_t most_modules = 1024;

std::string version(Fields& fields, const std::string& key, std::string_view fallback) {
    const auto text = fields.text(key);
    if (text && !bus::parse_version(*text)) {
        fields.refuse(key, "expected a version such as \"3.86\"");
    }
    return text.value_or(std::string{fallback});
}

/// Keys are parameter numbers; values are numbers, or texts for the sake of hexadecimal.
void read_memory(const Fields& words, MemType type, Param last, UnitSetup& setup) {
    for (const auto& [key, value] : words.members().items()) {
        const auto param = written_word(key);
        if (!param || *param > last) {
            words.refuse(key, fmt::format("expected a parameter number up to {}", last));
        }
        const auto word = written_word(value.is_string()   ? value.get<std::string>()
                                       : value.is_number() ? value.dump()
                                                           : "");
        if (!word) {
            words.refuse(key, "expected a value from 0 to 65535");
        }
        setup.memory[{type, *param}] = *word;
    }
}

const DeviceTraits& read_unit(Fields& fields, const std::string& default_type, Param last_in_eeprom, UnitSetup& setup) {
    setup.type = fields.text("type").value_or(default_type);
    const DeviceTraits* traits = find_traits(setup.type);
    if (traits == nullptr) {
        fields.refuse("type", "expected a device type such as \"QX2\"");
    }
    setup.firmware = version(fields, "firmware", traits->firmware);
    setup.address = {0, traits->factory_station};
    if (const auto text = fields.text("address")) {
        const auto address = written_address(*text);
        if (!address) {
            fields.refuse("address", "expected a bus address such as \"00:05\"");
        }
        if (address->group != 0 && !traits->groups) {
            fields.refuse("address", setup.type + " has no group address");
        }
        setup.address = *address;
    }
    setup.type_text = fields.text("type_text");
    setup.plugged = fields.flag("plugged", true);
    read_memory(fields.object("ram"), MemType::Ram, bus::max_parameter, setup);
    read_memory(fields.object("eeprom"), MemType::Eeprom, last_in_eeprom, setup);
    return *traits;
}

IpAddress read_ip(Fields& fields) {
    const std::string text = fields.text("ip").value_or("127.0.0.1");
    const auto octets = platform::split(text, '.');
    IpAddress ip{};
    const auto is_octet = [](std::string_view octet) { return bus::u8_from_decimal(octet).has_value(); };
    if (octets.size() != ip.size() || octets.front() != "127" || !std::ranges::all_of(octets, is_octet)) {
        fields.refuse("ip", "expected a loopback address such as \"127.0.0.2\"");
    }
    std::ranges::transform(octets, ip.begin(), [](std::string_view octet) { return *bus::u8_from_decimal(octet); });
    return ip;
}

CentralSetup read_central(Fields fields) {
    CentralSetup setup;
    read_unit(fields, "VR2", central_param::last_in_eeprom, setup);
    if (setup.type != "VR2" && setup.type != "KV2" && setup.type != "KV3") {
        fields.refuse("type", "expected \"VR2\", \"KV2\" or \"KV3\"");
    }
    setup.ip = read_ip(fields);
    setup.dhcp = fields.flag("dhcp", false);
    setup.watchdog = fields.number("watchdog", setup.watchdog, 0, 255);
    setup.simple_modules = fields.number("simple_modules", 0, 0, 59);
    setup.project = fields.text("project").value_or("");
    for (Fields& cell : fields.objects("cells")) {
        const int id = cell.number("id", static_cast<int>(setup.cells.size()) + 1, 1, 255);
        if (std::ranges::count(setup.cells, id, &FireCell::id) != 0) {
            cell.refuse("id", fmt::format("there is already a cell {}", id));
        }
        setup.cells.push_back({id, cell.text("name").value_or(fmt::format("Fire cell {}", id))});
        cell.finish();
    }
    fields.finish();
    return setup;
}

LogSetup read_log(Fields fields) {
    LogSetup log;
    log.active = fields.flag("active", log.active);
    log.capacity = fields.number("capacity", log.capacity, 2, EventLog::max_capacity);
    log.history = fields.number("history", log.history, 0, 100'000);
    fields.finish();
    return log;
}

ModuleSetup read_module(Fields& fields, const Scenario& scenario) {
    ModuleSetup setup;
    const DeviceTraits& traits = read_unit(fields, "", bus::max_parameter, setup);
    const bool has_options = setup.type == "QX2" || setup.type == "QX3";
    static_assert(bus::option_number(bus::DamperFunction::Fire) == standard_option);
    setup.variant = fields.number("variant", has_options ? 1 : 0, 0, 255);
    setup.option = fields.number("option", has_options ? standard_option : 0, 0, setup.type == "QX3" ? 63 : 999);
    setup.plc_version = version(fields, "plc_version", traits.modern ? "2.0" : traits.dampers ? "1.23" : "");
    setup.serial_number = fields.number<std::uint64_t>("serial_number", first_serial_number + scenario.modules.size(),
                                                       0, std::numeric_limits<std::int64_t>::max());
    setup.module_id = fields.text("module_id").value_or("");
    setup.central_id = fields.text("central_id").value_or("");
    setup.watchdog = fields.number("watchdog", 0, 0, 255);
    setup.group_bit = fields.flag("group_bit", true);
    setup.cell = fields.number("cell", 0, 1, 255);
    if (setup.cell != 0 && std::ranges::count(scenario.central.cells, setup.cell, &FireCell::id) == 0) {
        fields.refuse("cell", fmt::format("central.cells has no cell {}", setup.cell));
    }
    setup.log = read_log(fields.object("log"));
    return setup;
}

/// With an address, `count` modules take one station after another; without, all share the factory's.
void add_modules(Fields& fields, Scenario& scenario) {
    ModuleSetup setup = read_module(fields, scenario);
    const bool addressed = fields.text("address").has_value();
    const int count = fields.number("count", 1, 1, addressed ? last_station + 1 - setup.address.station : 255);
    fields.finish();
    if (scenario.modules.size() + count > most_modules) {
        fields.refuse("count", fmt::format("a bus has room for {} modules", most_modules));
    }
    for (int index = 0; index < count; ++index) {
        scenario.modules.push_back(setup);
        setup.address.station += addressed ? 1 : 0;
        ++setup.serial_number;
    }
}

} // namespace

Scenario parse_scenario(std::string_view json) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& error) {
        throw ScenarioError{fmt::format("not JSON: {}", error.what())};
    }
    Fields fields{document, ""};
    Scenario scenario{.central = read_central(fields.object("central"))};
    for (Fields& module : fields.objects("modules")) {
        add_modules(module, scenario);
    }
    const auto usual_time = duration_cast<std::chrono::milliseconds>(scenario.function_test_time);
    scenario.function_test_time = std::chrono::milliseconds{
        fields.number("function_test_ms", static_cast<int>(usual_time.count()), 1, 3'600'000)};
    fields.finish();
    return scenario;
}

Scenario load_scenario(std::string_view name_or_path) {
    const auto* built_in = std::ranges::find(built_in_scenarios, name_or_path, &BuiltIn::name);
    if (built_in != std::end(built_in_scenarios)) {
        return parse_scenario(built_in->json);
    }
    const auto text = platform::read_file(name_or_path);
    if (!text) {
        throw ScenarioError{text.error().message};
    }
    try {
        return parse_scenario(*text);
    } catch (const ScenarioError& error) {
        throw ScenarioError{fmt::format("{}: {}", name_or_path, error.what())};
    }
}

} // namespace vumo::sim
