#include "simulator/devices/central/smoke_image.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <boost/crc.hpp>
#include <fmt/core.h>

#include "bus/address.hpp"
#include "bus/codec/cp1252.hpp"
#include "bus/codec/numbers.hpp"
#include "bus/codec/param_text.hpp"
#include "platform/settings/product_settings.hpp"
#include "simulator/devices/device_traits.hpp"

namespace vumo::sim {
namespace {

using central_param::image;

// The image's layout is stated here again, from the unit's side and on purpose, not taken from the product's
// definition: the simulator stands for the device, so a fault in what the editor writes or Field Manager reads shows
// against it instead of being shared by both. It also writes images that the editor never makes: the factory's simple
// configuration and the configurator's extended header.
constexpr Word simple_marker = 0xC0DE;
constexpr Word full_marker = 0xCFDA;
constexpr Word extended_marker = 0xADED;
constexpr Word short_header_version = 0x0101;
constexpr Word extended_header_version = 0x0102;
constexpr std::size_t short_header_words = 16;
constexpr std::size_t extended_header_words = 32;
constexpr std::size_t image_limit = 0x3FE0;

/// Words of the header.
enum HeaderWord : std::size_t {
    Marker = 0,
    Version = 1,
    Size = 2,
    ComList = 3,
    Pin = 5,
    CrcHigh = 6,
    CrcLow = 7,
    ExtendedMarker = 16,
    SliceList = 17,
    TypeList = 18,
    DescriptionList = 20,
};

/// The high byte of a record's first word.
enum RecordKind : int { Damper = 0xDA, Exercise = 0xFE, FireOutput = 0xF0 };
constexpr std::array io_link_kinds{0xF0, 0xF1, 0xE0, 0xE1, 0xCF, 0xDF};

constexpr std::size_t name_words = 8;
constexpr std::size_t record_words = 16;
constexpr std::size_t damper_record_words = 32;
constexpr std::size_t address_offset = 2;
constexpr int simple_stations = 59;
constexpr Word default_test_interval = 5;

Word pack(int high, int low) {
    return static_cast<Word>(high << 8 | low);
}

Word pack(VumoAddr address) {
    return pack(address.group, address.station);
}

/// The names of a damper module's alarm point and dampers; no second name for a module with one damper.
struct DamperNames {
    std::string alarm;
    std::string first;
    std::string second;
};

/// The factory's simple configuration names every module alike.
DamperNames factory_names() {
    return {.alarm = "Alarm", .first = "D1", .second = ""};
}

/// A commissioned unit holds the names that the configurator gave, which it requires to be unique: here its default
/// names, as far as a name field holds them.
DamperNames commissioned_names(VumoAddr address, bool two_dampers) {
    const auto at = bus::format_vumo_addr(address);
    return {.alarm = at + " Alarm", .first = at + " Damper 1", .second = two_dampers ? at + " Damper 2" : ""};
}

/// An image that grows at its end. Its pointers count bytes from parameter 0.
class ImageWriter {
public:
    ImageWriter(Word marker, Word version, std::size_t header_words, std::string_view name) : words_(header_words) {
        words_[Marker] = marker;
        words_[Version] = version;
        words_[Pin] = bus::u16_from_hex4(platform::product_setting("DefaultPin")).value_or(0);
        std::ranges::copy(bus::encode_param_words_string(name, name_words).words,
                          words_.begin() + (central_param::project_name - image));
        point_here(ComList);
    }

    Word& operator[](std::size_t index) { return words_[index]; }
    [[nodiscard]] std::size_t size() const { return words_.size(); }

    void point_here(std::size_t index) { words_[index] = static_cast<Word>((image + words_.size()) * 2); }
    void add(const Words& words) { words_.insert(words_.end(), words.begin(), words.end()); }
    void add_text(std::string_view text, std::size_t count) { add(bus::encode_param_words_string(text, count).words); }

    /// Tested at noon on Monday, Wednesday, Friday and Sunday.
    void add_cell(const FireCell& cell) {
        add({pack(Exercise, cell.id), 12, 0, 0x55, 0, 0, 0, 0});
        add_text(cell.name, name_words);
    }

    void add_damper_module(int cell, VumoAddr address, const DamperNames& names) {
        constexpr Word first_damper_and_alarm = 0x05;
        constexpr Word second_damper = 0x02;
        const bool two_dampers = !names.second.empty();
        const auto used = static_cast<Word>(first_damper_and_alarm | (two_dampers ? second_damper : 0));
        add({pack(Damper, cell), used, pack(address), 0, 0, 0, 0, 0});
        add_text(names.alarm, name_words);
        add_text(names.first, name_words);
        add_text(names.second, name_words);
    }

    /// On the module's first output.
    void add_fire_output(int cell, const ModuleSetup& module) {
        constexpr Word first_output_parameter = 8;
        const Word outputs = module.type == "N27" ? 11 : first_output_parameter;
        add({pack(FireOutput, cell), 0, pack(module.address), outputs, 0x0001, 0, 0, 0});
        // Numbered as the configurator numbers the connections of a module.
        add_text(fmt::format("{} Output {}", bus::format_vumo_addr(module.address),
                             16 * (outputs - first_output_parameter) + 1),
                 name_words);
    }

    /// The checksum covers four of the settings too, so those are stored first.
    void store(Memory& eeprom) {
        using namespace central_param;
        if (image + words_.size() > image_limit) {
            throw ScenarioError{"central.cells: the configuration is too large for the central unit"};
        }
        words_[Size] = static_cast<Word>(words_.size() * 2);
        Words covered{eeprom[watchdog.param], eeprom[output_4_mode], eeprom[language], eeprom[test_interval]};
        covered.insert(covered.end(), words_.begin(), words_.end());
        const Bytes bytes = bus::words_to_bytes(covered);
        boost::crc_32_type crc;
        crc.process_bytes(bytes.data(), bytes.size());
        words_[CrcHigh] = static_cast<Word>(crc.checksum() >> 16);
        words_[CrcLow] = static_cast<Word>(crc.checksum());
        eeprom.set_words(image, words_);
    }

private:
    Words words_;
};

/// Every station has its record; the last address among the settings says how many of them count.
ImageWriter simple_image() {
    ImageWriter writer{simple_marker, short_header_version, short_header_words, ""};
    writer.add_cell({.id = 1, .name = "Fire cell 1"});
    for (std::uint8_t station = 1; station <= simple_stations; ++station) {
        writer.add_damper_module(1, {0, station}, factory_names());
    }
    writer.add({0});
    return writer;
}

std::string device_option(const ModuleSetup& module) {
    if (module.type == "QX2") {
        return fmt::format("QX2-{}_{:03}", module.variant, module.option);
    }
    return module.type == "QX3" ? fmt::format("QX3-{}", module.variant) : module.type;
}

using ModulesByAddress = std::map<VumoAddr, const ModuleSetup*>;

void add_module_lists(ImageWriter& writer, const ModulesByAddress& modules) {
    writer.point_here(SliceList);
    Words slices;
    for (const auto& [address, module] : modules) {
        if (!slices.empty() && slices.back() + 1 == pack(address)) {
            slices.back() = pack(address);
        } else {
            slices.insert(slices.end(), 2, pack(address));
        }
    }
    writer.add(slices);
    writer.add({0});

    // The pool holds each text once, in the order of its first use.
    std::vector<std::pair<std::string, std::vector<std::size_t>>> pointers_to;
    const auto add_pointer = [&](const std::string& text) {
        auto known = std::ranges::find(pointers_to, text, &decltype(pointers_to)::value_type::first);
        if (known == pointers_to.end()) {
            pointers_to.push_back({text, {}});
            known = std::prev(pointers_to.end());
        }
        known->second.push_back(writer.size());
        writer.add({0});
    };
    writer.point_here(TypeList);
    for (const auto& [address, module] : modules) {
        add_pointer(device_option(*module));
    }
    writer.add({0});
    writer.point_here(DescriptionList);
    for (const auto& [address, module] : modules) {
        add_pointer(module->module_id);
    }
    for (const auto& [text, pointers] : pointers_to) {
        for (const std::size_t pointer : pointers) {
            writer.point_here(pointer);
        }
        // The characters in the bus's code page, one byte each, and the zero byte after them.
        writer.add_text(text, bus::encode_cp1252(text).bytes.size() / 2 + 1);
    }
}

ImageWriter full_image(const Scenario& scenario) {
    ImageWriter writer{full_marker, extended_header_version, extended_header_words, scenario.central.project};
    writer[ExtendedMarker] = extended_marker;
    for (const FireCell& cell : scenario.central.cells) {
        writer.add_cell(cell);
    }
    ModulesByAddress modules;
    for (const ModuleSetup& module : scenario.modules) {
        if (module.cell != 0) {
            modules.emplace(module.address, &module);
        }
    }
    // As the configurator lays out a project that it has read or scanned, whose modules are in address order: the
    // damper modules first, then the links of the I/O modules.
    for (const auto& [address, module] : modules) {
        if (const int dampers = damper_count(*module); dampers > 0) {
            writer.add_damper_module(module->cell, address, commissioned_names(address, dampers == 2));
        }
    }
    for (const auto& [address, module] : modules) {
        if (damper_count(*module) == 0) {
            writer.add_fire_output(module->cell, *module);
        }
    }
    writer.add({0});
    add_module_lists(writer, modules);
    return writer;
}

} // namespace

void store_configuration(Memory& eeprom, const Scenario& scenario) {
    using namespace central_param;
    eeprom.set(run_logic, 1);
    eeprom.set(run_flag, 1);
    eeprom.set(watchdog, scenario.central.watchdog);
    eeprom[simple_last_address] = static_cast<Word>(scenario.central.simple_modules);
    eeprom[test_interval] = default_test_interval;
    (scenario.central.cells.empty() ? simple_image() : full_image(scenario)).store(eeprom);
}

ConfiguredModules configured_modules(const Memory& eeprom) {
    ConfiguredModules modules;
    const bool is_simple = eeprom[image + Marker] == simple_marker;
    if (!is_simple && eeprom[image + Marker] != full_marker) {
        return modules;
    }
    std::size_t record = eeprom[image + ComList] / 2;
    while (record >= image && record + record_words <= eeprom.size() && eeprom[record] != 0) {
        const int kind = eeprom[record] >> 8;
        const Word packed = eeprom[record + address_offset];
        const VumoAddr address{static_cast<std::uint8_t>(packed >> 8), static_cast<std::uint8_t>(packed)};
        if (kind == Damper && is_simple && packed > eeprom[central_param::simple_last_address]) {
            break;
        }
        if (kind == Damper) {
            modules.dampers.insert(address);
        }
        if (kind == Damper || std::ranges::count(io_link_kinds, kind) != 0) {
            modules.all.insert(address);
        }
        record += kind == Damper ? damper_record_words : record_words;
    }
    return modules;
}

} // namespace vumo::sim
