#include "fieldapp/app/vumo/operations/vr2_config_reader.hpp"

#include <algorithm>
#include <array>

#include "bus/central_image.hpp"
#include "bus/codec/param_text.hpp"
#include "fieldapp/app/vumo/addresses.hpp"
#include "fieldapp/app/vumo/operations/central_memory.hpp"

namespace vumo::field {
namespace {

using bus::Word;
using ConfigPtr = std::shared_ptr<Vr2Config>;

namespace layout = bus::central_image;

namespace head {
constexpr int marker = layout::header_param(layout::mark_word);
constexpr int version = layout::header_param(layout::version_word);
constexpr int comListStart = layout::header_param(layout::first_record_word);
constexpr int userLogicStart = layout::header_param(layout::first_logic_item_word);
constexpr int checksumHigh = layout::header_param(layout::crc_high_word);
constexpr int checksumLow = layout::header_param(layout::crc_low_word);
constexpr MemoryReadConfig projectName{layout::header_param(layout::name_word),
                                       layout::header_param(layout::name_word) + layout::name_words - 1};

constexpr Word firstSmokeConfigVersion = 0x0102;
constexpr Word lastSmokeConfigVersion = 0x0200;
} // namespace head

namespace comList {
constexpr std::array ioLinkKinds{layout::fire_alarm_output_kind,          layout::fire_alarm_input_kind,
                                 layout::function_test_output_kind,       layout::function_test_input_kind,
                                 layout::communication_error_output_kind, layout::damper_error_output_kind};
constexpr int damperEntryLength = layout::param_at(layout::damper_record_size);
constexpr int otherEntryLength = layout::param_at(layout::record_size);
} // namespace comList

namespace logic {
/// The root, the read cache and the write cache.
constexpr std::array parentCodes{1, 20, 30};
/// The caches of one module's parameters.
constexpr std::array moduleCodes{21, 31};
constexpr Word hasChildren = 0x8000;
constexpr int groupWord = 5;
constexpr int stationWord = 6;
constexpr Address centralUnit{0, 60};
} // namespace logic

int highByte(Word word) {
    return word >> 8;
}

int lowByte(Word word) {
    return word & 0xFF;
}

bool isOneOf(int value, const auto& values) {
    return std::ranges::count(values, value) > 0;
}

Async<std::optional<bool>> readFlag(const ReadParam& readParam, BitLocation flag) {
    const auto word = co_await readParam(flag.parameter);
    co_return word ? std::optional(bus::bit_of(*word, flag.bit)) : std::nullopt;
}

Async<std::optional<std::string>> readVr2ConfigProjectName(const ReadParam& readParam) {
    bus::Words words;
    for (int parameter = head::projectName.first; parameter <= head::projectName.last; ++parameter) {
        const auto word = co_await readParam(parameter);
        if (!word) {
            co_return std::nullopt;
        }
        words.push_back(*word);
        if (bus::has_zero_byte(*word)) {
            break;
        }
    }
    co_return bus::decode_param_words_string(words);
}

Async<ConfigPtr> checkSimpleHead(const ReadParam& readParam, ConfigPtr known, bool runFlag) {
    const auto count = co_await readParam(central::simpleConfigModuleCount);
    if (!count || *count > addressableStationAddresses.size()) {
        co_return nullptr;
    }
    const auto type = *count == 0 ? Vr2ConfigType::none : Vr2ConfigType::simple;
    if (known && known->type == type && known->damperModules().size() == *count) {
        co_return known;
    }
    Vr2Config config{.type = type, .runFlag = runFlag};
    auto& dampers = config.fireCellDamperModules[1];
    for (int station = 1; station <= *count; ++station) {
        dampers.insert({0, station});
    }
    co_return std::make_shared<Vr2Config>(std::move(config));
}

Async<> readListPointers(const ReadParam& readParam, Vr2Config& config) {
    const auto comListStart = co_await readParam(head::comListStart);
    const auto userLogicStart = co_await readParam(head::userLogicStart);
    if (comListStart.value_or(0) == 0 || !userLogicStart) {
        config.failedToFinish = true;
        co_return;
    }
    config.comListPosition = layout::param_at(*comListStart);
    if (*userLogicStart != 0) {
        config.userLogicPositions = {layout::param_at(*userLogicStart)};
    }
}

Async<ConfigPtr> checkFullHead(const ReadParam& readParam, ConfigPtr known, bool runFlag) {
    const auto version = co_await readParam(head::version);
    if (!version) {
        co_return nullptr;
    }
    const auto high = co_await readParam(head::checksumHigh);
    const auto low = co_await readParam(head::checksumLow);
    if (!high || !low) {
        co_return nullptr;
    }
    const bool isSmokeConfig = *version >= head::firstSmokeConfigVersion && *version <= head::lastSmokeConfigVersion;
    Vr2Config config{.type = isSmokeConfig ? Vr2ConfigType::smokeConfig : Vr2ConfigType::hazeEdit,
                     .checksum = std::uint32_t{*high} << 16 | *low,
                     .runFlag = runFlag};
    if (known && known->type == config.type && known->checksum == config.checksum) {
        known->runFlag = runFlag;
        co_return known;
    }
    config.projectName = co_await readVr2ConfigProjectName(readParam);
    if (!config.projectName) {
        co_return nullptr;
    }
    co_await readListPointers(readParam, config);
    co_return std::make_shared<Vr2Config>(std::move(config));
}

/// Gives false when the entry cannot be read.
Async<bool> readComListEntry(const ReadParam& readParam, Vr2Config& config) {
    const int position = *config.comListPosition;
    const auto first = co_await readParam(position);
    if (!first) {
        co_return false;
    }
    const int kind = highByte(*first);
    if (kind == layout::end_kind) {
        config.comListPosition.reset();
        co_return true;
    }
    const bool isDamper = kind == layout::damper_kind;
    if (isDamper || isOneOf(kind, comList::ioLinkKinds)) {
        const auto address = co_await readParam(position + layout::address_word);
        if (!address) {
            co_return false;
        }
        auto& modulesByFireCell = isDamper ? config.fireCellDamperModules : config.comListModules;
        modulesByFireCell[lowByte(*first)].insert({highByte(*address), lowByte(*address)});
    }
    config.comListPosition = position + (isDamper ? comList::damperEntryLength : comList::otherEntryLength);
    co_return true;
}

/// Notes an entry to read; false for a link that does not advance. The positions are kept falling and free of
/// repeats, which is depth first in a sound image, and reads no entry of a damaged one twice.
bool follow(std::vector<int>& positions, int from, int offsetInBytes) {
    const int target = from + offsetInBytes / layout::bytes_per_param;
    const auto place = std::ranges::lower_bound(positions, target, std::greater());
    if (place == positions.end() || *place != target) {
        positions.insert(place, target);
    }
    return target > from;
}

/// Gives false when the entry cannot be read or followed. It stays in the list meanwhile, since others look at the
/// record while this waits, and an empty list means that the reading is complete.
Async<bool> readUserLogicEntry(const ReadParam& readParam, Vr2Config& config) {
    auto& positions = config.userLogicPositions;
    const int position = positions.back();
    const auto codeWord = co_await readParam(position);
    const auto sizeWord = co_await readParam(position + 1);
    const auto siblingOffset = co_await readParam(position + 2);
    if (!codeWord || !sizeWord || !siblingOffset) {
        co_return false;
    }
    const int code = highByte(*codeWord);
    if (isOneOf(code, logic::moduleCodes)) {
        const auto group = co_await readParam(position + logic::groupWord);
        const auto station = co_await readParam(position + logic::stationWord);
        if (!group || !station) {
            co_return false;
        }
        if (const Address module{*group, *station}; module != logic::centralUnit) {
            config.userLogicModules.insert(module);
        }
    }
    positions.pop_back();
    if (*siblingOffset != 0 && !follow(positions, position, *siblingOffset)) {
        co_return false;
    }
    const bool hasChildren = isOneOf(code, logic::parentCodes) && (*sizeWord & logic::hasChildren) != 0;
    co_return !hasChildren || follow(positions, position, *sizeWord & ~logic::hasChildren);
}

Async<std::optional<Word>> readEeprom(Vumo& bus, int parameter) {
    const auto word = co_await bus.centralEepromRead(parameter);
    co_return word ? std::optional(*word) : std::nullopt;
}

} // namespace

ReadParam eepromOf(Vumo& bus) {
    return [&bus](int parameter) { return readEeprom(bus, parameter); };
}

Async<ConfigPtr> checkVr2ConfigHead(ReadParam readParam, ConfigPtr known) {
    const auto runFlag = co_await readFlag(readParam, central::runFlag);
    if (!runFlag) {
        co_return nullptr;
    }
    const auto marker = co_await readParam(head::marker);
    ConfigPtr config;
    if (marker == layout::simple_mark) {
        config = co_await checkSimpleHead(readParam, known, *runFlag);
    } else if (marker == layout::full_mark) {
        config = co_await checkFullHead(readParam, known, *runFlag);
    }
    if (config && (config != known || config->sendingWatchdog)) {
        config->sendingWatchdog = (co_await readFlag(readParam, central::sendingWatchdog)).value_or(false);
    }
    co_return config;
}

Async<> readVr2ConfigPart(ReadParam readParam, Vr2Config& config) {
    if (config.comListPosition) {
        if (!co_await readComListEntry(readParam, config)) {
            config.comListPosition.reset();
            config.failedToFinish = true;
        }
    } else if (!co_await readUserLogicEntry(readParam, config)) {
        config.userLogicPositions.clear();
        config.failedToFinish = true;
    }
}

} // namespace vumo::field
