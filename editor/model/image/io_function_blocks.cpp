#include <algorithm>
#include <array>
#include <tuple>

#include "bus/central_image.hpp"
#include "editor/model/image/problems.hpp"
#include "editor/model/image/records.hpp"
#include "editor/model/points/bit_points.hpp"
#include "editor/model/points/functions.hpp"
#include "editor/model/smoke/dampers.hpp"
#include "editor/model/smoke/fire_cell.hpp"
#include "editor/model/smoke/smoke_control.hpp"
#include "editor/model/support/errors.hpp"

namespace vumo::editor {
namespace {

struct TBlockKind {
    int Code;
    const char* FunctionName;
};

/// A record's first word: its kind in the high byte.
constexpr int CodeOf(int Kind) {
    return Kind << 8;
}

constexpr int FireInputCode = CodeOf(bus::central_image::fire_alarm_input_kind);

/// In the order of the image.
constexpr std::array BlockKinds{
    TBlockKind{CodeOf(bus::central_image::damper_error_output_kind), "Damper Error Output"},
    TBlockKind{FireInputCode, "Fire Alarm Input"},
    TBlockKind{CodeOf(bus::central_image::fire_alarm_output_kind), "Fire Alarm Output"},
    TBlockKind{CodeOf(bus::central_image::function_test_input_kind), "Damper Function Test Input"},
    TBlockKind{CodeOf(bus::central_image::function_test_output_kind), "Damper Function Test Output"},
    TBlockKind{CodeOf(bus::central_image::communication_error_output_kind), "Communication Error Output"},
};

constexpr int BlockSize = bus::central_image::record_size;
enum TBlockWord { bwParameter = 3, bwMask, bwInvertedMask };
/// In place of a fire cell's number.
constexpr int WholeSystem = 0;

enum TMessageNumber { InputsPacked = 1, FunctionMissing = 17 };

using TBlocks = std::vector<std::unique_ptr<TCfgData>>;

/// The bit points of each function. Those of the damper modules are left out: their records cover them.
std::map<const TDNode*, std::vector<TVUMO_Bit*>> PointsByFunction(const TDNode& root) {
    std::map<const TDNode*, std::vector<TVUMO_Bit*>> points;
    for (TVUMO_Bit* point : root.AllOfType<TVUMO_Bit>()) {
        if (!ObjectAs<TDamperModule>(point->FindModule())) {
            points[point->GetFunction()].push_back(point);
        }
    }
    return points;
}

std::vector<int> LinkedCellNumbers(const TVUMO_Bit& point, const TFireCellNumbers& numbers) {
    std::vector<int> linked;
    for (const TNodePtr& child : point.Components()) {
        const auto* link = child->IsTemporaryCopy() ? nullptr : ObjectAs<TReference>(child.get());
        const TDNode* target = link ? link->GetTarget() : nullptr;
        if (const auto* cell = ObjectAs<TFireCell>(target)) {
            linked.push_back(numbers.at(cell));
        } else if (ObjectAs<TSmokeControl>(target)) {
            linked.push_back(WholeSystem);
        }
    }
    return linked;
}

std::unique_ptr<TCfgData> Block(const TBlockKind& kind, const TVUMO_Bit& point, int cellNumber) {
    const TGenericVUMO_Module* module = point.FindModule();
    if (!module) {
        throw EModelError("The I/O signal belongs to no module");
    }
    CheckParameter(point.Parameter);
    const bool inverted = point.Inverted != point.GetFunction()->Inverted;
    auto block = std::make_unique<TCfgData>(kind.FunctionName, BlockSize);
    block->SetWord(rwKind, kind.Code | cellNumber);
    block->SetWord(rwAddress, AddressWord(module->GetAddress()));
    block->SetWord(bwParameter, point.Parameter);
    block->SetWord(bwMask, point.GetBitMask());
    block->SetWord(bwInvertedMask, inverted ? point.GetBitMask() : 0);
    block->SetText(rwName, point.GetName());
    return block;
}

TBlocks BlocksOfKind(const TBlockKind& kind, const std::vector<TVUMO_Bit*>& points, const TFireCellNumbers& numbers,
                     QStringList& messages) {
    TBlocks blocks;
    for (TVUMO_Bit* point : points) {
        for (const int cellNumber : LinkedCellNumbers(*point, numbers)) {
            CompileNode(*point, messages, [&] { blocks.push_back(Block(kind, *point, cellNumber)); });
            point->IoFunctionHandled = true;
            point->Active = true;
        }
    }
    return blocks;
}

/// Merges the blocks that watch the same parameter for the same cell. Returns how many that saved.
int Optimize(TBlocks& blocks) {
    std::map<std::tuple<int, int, int>, TCfgData*> firstBlocks;
    for (auto& block : blocks) {
        const std::tuple key(block->Word(rwKind), block->Word(rwAddress), block->Word(bwParameter));
        TCfgData* first = firstBlocks.try_emplace(key, block.get()).first->second;
        if (first != block.get()) {
            first->SetBits(bwMask, block->Word(bwMask));
            first->SetBits(bwInvertedMask, block->Word(bwInvertedMask));
            block.reset();
        }
    }
    return static_cast<int>(std::erase(blocks, nullptr));
}

} // namespace

void WriteIoFunctions(const TQX_VR2& unit, const TFireCellNumbers& numbers, TCfgDataList& list, QStringList& messages) {
    const TDNode& root = unit.GetRootComponent();
    const auto* functions = root.FindChildComponentByType<TFunctions>();
    if (!functions) {
        return;
    }
    auto points = PointsByFunction(root);
    for (const TBlockKind& kind : BlockKinds) {
        const TDNode* function = functions->FindChildComponentByName(kind.FunctionName, eExcludeSelf);
        if (!function) {
            unit.LogMessage(ltError, FunctionMissing,
                            QString(R"(Function "%1" required but not found in file "%2")")
                                .arg(kind.FunctionName, functions->GetSourceFileName()));
            continue;
        }
        TBlocks blocks = BlocksOfKind(kind, points[function], numbers, messages);
        if (kind.Code == FireInputCode && unit.PackDigitalFireInputs) {
            unit.LogMessage(ltInfo, InputsPacked,
                            QString("Optimized %1 Fire Alarm Input definitions").arg(Optimize(blocks)));
        }
        std::ranges::move(blocks, std::back_inserter(list.Items));
    }
}

} // namespace vumo::editor
