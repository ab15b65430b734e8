#pragma once

#include <map>

#include "fieldapp/app/vumo/operations/vr2_config_reader.hpp"
#include "fieldapp/bus_client/tests/run_async.hpp"

namespace vumo::field {

/// A central unit's EEPROM for the configuration reader. A parameter that it lacks cannot be read.
using Eeprom = std::map<int, bus::Word>;

inline Async<std::optional<bus::Word>> readFrom(const Eeprom& eeprom, int parameter) {
    const auto word = eeprom.find(parameter);
    co_return word != eeprom.end() ? std::optional(word->second) : std::nullopt;
}

/// Checks the head, and reads whatever is left to read.
inline std::shared_ptr<Vr2Config> readWholeConfig(const Eeprom& eeprom, std::shared_ptr<Vr2Config> known = nullptr) {
    const auto read = [&]() -> Async<std::shared_ptr<Vr2Config>> {
        const ReadParam readParam = std::bind_front(readFrom, std::cref(eeprom));
        const auto config = co_await checkVr2ConfigHead(readParam, known);
        while (config && !config->finishedReading()) {
            co_await readVr2ConfigPart(readParam, *config);
        }
        co_return config;
    };
    boost::asio::io_context loop;
    return runAsync(loop, read());
}

} // namespace vumo::field
