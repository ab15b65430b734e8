#pragma once

#include <chrono>
#include <compare>
#include <map>

#include "editor/model/support/value_types.hpp"

namespace vumo::editor {

class TVR2;

struct TParameterKey {
    int Group = 0;
    int Station = 0;
    int Parameter = 0;

    auto operator<=>(const TParameterKey&) const = default;
};

struct TParameterData {
    int Value = 0;
    TQualities Quality = qUnknown;
    std::chrono::system_clock::time_point TimeStamp;
};

/// The last known values of module parameters.
class TParameterCache {
public:
    /// Changes only the bits of the mask. A parameter that is not held yet counts as 0.
    void SetData(TParameterKey key, int data, int mask, TQualities quality);
    /// Null for a parameter that is not held.
    const TParameterData* TryGetData(TParameterKey key) const;
    /// Reads every parameter that is held anew.
    void Update(TVR2& unit);
    void Clear() { FEntries.clear(); }

private:
    std::map<TParameterKey, TParameterData> FEntries;
};

} // namespace vumo::editor
