#include "editor/model/control/central_unit.hpp"
#include "editor/model/image/cfg_data.hpp"
#include "editor/model/logic/user_logic.hpp"
#include "editor/model/points/local_points.hpp"
#include "editor/model/smoke/dampers.hpp"

namespace vumo::editor {
namespace {

/// The firmware knows a damper module's status and commands by these numbers, whatever the module's node says.
constexpr int DamperStatusParameter = 32;
constexpr int DamperCommandParameter = 44;

/// An output that shares its parameter with other bits has to be read before it is written.
bool ReadRequired(const TIO& point) {
    return point.Is<TVUMO_Bit>() || (point.Is<TVUMO_Word>() && point.GetBitMask() != WholeWord);
}

/// Gathers one cache: an entry for each distinct parameter.
class TGetCache {
public:
    TGetCache(const TVR2& unit, TRunKind kind, int firstIndex) : Cache{.Kind = kind}, Index(firstIndex), FUnit(unit) {}

    TRun Cache;
    /// The next free number.
    int Index;

    void Gather(TRun& root, TRunFamily family) {
        ForAllOfFamily(root, family, [this](TRun& access) {
            if (Reads() ? access.IO->Input || ReadRequired(*access.IO) : !access.IO->Input) {
                access.CacheIndex = IndexOf(access.Address);
            }
        });
    }

private:
    bool Reads() const { return Cache.Kind == TRunKind::ReadCache; }

    int IndexOf(TParameterKey key) {
        const auto [known, isNew] = FIndexes.try_emplace(key, Index);
        if (isNew) {
            AddEntry(key, Index++);
        }
        return known->second;
    }

    void AddEntry(TParameterKey key, int index) {
        TRun& entry = Cache.Add(Reads() ? TRunKind::VumoParReadCache : TRunKind::VumoParWriteCache);
        entry.Address = key;
        entry.CacheIndex = index;
        const TGenericVUMO_Module* module = FUnit.FindModule(key.Group, key.Station);
        if (!module) {
            return;
        }
        entry.CallDAP =
            module->Is<TDamperModule>() && key.Parameter == (Reads() ? DamperStatusParameter : DamperCommandParameter);
        if (const auto inputs = module->AllOfType<TVUMO_CommunicationErrorInput>(); !inputs.empty()) {
            entry.ErrorParameter = inputs.back()->Parameter;
            entry.ErrorMask = inputs.back()->GetBitMask();
        }
    }

    const TVR2& FUnit;
    std::map<TParameterKey, int> FIndexes;
};

} // namespace

void AddCaches(TRun& root, TVR2& unit) {
    TGetCache reads(unit, TRunKind::ReadCache, 1);
    reads.Gather(root, TRunFamily::InputBit);
    reads.Gather(root, TRunFamily::InputWord);
    TGetCache writes(unit, TRunKind::WriteCache, reads.Index);
    writes.Gather(root, TRunFamily::OutputBit);
    writes.Gather(root, TRunFamily::OutputWord);

    unit.OnlineReadCache.Clear();
    for (const TRun& entry : reads.Cache.Children) {
        unit.OnlineReadCache.SetData(entry.Address, 0, WholeWord, qUnknown);
    }
    if (!reads.Cache.Children.empty()) {
        root.Children.push_front(std::move(reads.Cache));
    }
    if (!writes.Cache.Children.empty()) {
        root.Children.push_back(std::move(writes.Cache));
    }
}

void FixupCommandMasks(const TRun& root, TCfgDataList& list) {
    ForAllOfFamily(root, TRunFamily::OutputBit, [&](const TRun& output) {
        for (const auto& item : list.Items) {
            item->Fixup(output.Address, output.BitMask);
        }
    });
}

} // namespace vumo::editor
