#include "editor/model/control/parameter_cache.hpp"

#include "editor/model/control/central_unit.hpp"
#include "editor/model/support/bit_fields.hpp"

namespace vumo::editor {

void TParameterCache::SetData(TParameterKey key, int data, int mask, TQualities quality) {
    TParameterData& entry = FEntries[key];
    entry = {MergeBits(entry.Value, data, mask), quality, std::chrono::system_clock::now()};
}

const TParameterData* TParameterCache::TryGetData(TParameterKey key) const {
    const auto entry = FEntries.find(key);
    return entry == FEntries.end() ? nullptr : &entry->second;
}

void TParameterCache::Update(TVR2& unit) {
    for (auto& [key, entry] : FEntries) {
        int value = 0;
        const TQualities quality = unit.ReadVumoModulePar(key.Group, key.Station, key.Parameter, value, false);
        entry = {value, quality, std::chrono::system_clock::now()};
    }
}

} // namespace vumo::editor
