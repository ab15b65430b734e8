#include "editor/model/logic/logic_tree.hpp"

#include <algorithm>
#include <array>

#include "editor/model/image/problems.hpp"
#include "editor/model/points/bit_points.hpp"
#include "editor/model/points/word_points.hpp"

namespace vumo::editor {
namespace {

struct TKindFacts {
    TRunKind Kind;
    TRunFamily Family;
    const char* ListName;
};

constexpr auto Kinds = std::to_array<TKindFacts>({
    {TRunKind::Root, TRunFamily::Group, "User Defined I/O"},
    {TRunKind::Or, TRunFamily::Operation, "OR"},
    {TRunKind::And, TRunFamily::Operation, "AND"},
    {TRunKind::Set, TRunFamily::Operation, "SET"},
    {TRunKind::Get, TRunFamily::Operation, "SET"},
    {TRunKind::VumoOutputBitOr, TRunFamily::OutputBit, "OR"},
    {TRunKind::VumoOutputBitAnd, TRunFamily::OutputBit, "AND"},
    {TRunKind::VumoOutputWordOr, TRunFamily::OutputWord, "OR"},
    {TRunKind::VumoOutputWordAnd, TRunFamily::OutputWord, "AND"},
    {TRunKind::VumoInputBit, TRunFamily::InputBit, "Input BIT"},
    {TRunKind::VumoOutputBit, TRunFamily::OutputBit, "Output BIT"},
    {TRunKind::VumoInputWord, TRunFamily::InputWord, "Input WORD"},
    {TRunKind::VumoOutputWord, TRunFamily::OutputWord, "Output WORD"},
    {TRunKind::ReadCache, TRunFamily::Group, "Read Cache"},
    {TRunKind::VumoParReadCache, TRunFamily::CacheEntry, "Parameter Read Cache"},
    {TRunKind::WriteCache, TRunFamily::Group, "Write Cache"},
    {TRunKind::VumoParWriteCache, TRunFamily::CacheEntry, "Parameter Write Cache"},
});

const TKindFacts& FactsOf(TRunKind kind) {
    return *std::ranges::find(Kinds, kind, &TKindFacts::Kind);
}

void TakeFromPoint(TRun& access, const TIO& point) {
    const TGenericVUMO_Module* module = point.FindModule();
    const TModuleAddress address = module ? module->GetAddress() : TModuleAddress{};
    access.Address = {address.Group, address.Station, point.BusParameter().value_or(0)};
    CheckAddress(address);
    CheckParameter(access.Address.Parameter);
    access.UseFailState = point.UseFailState;
    access.Inverted = point.Inverted;

    // An intermediate value of the logic has no bits of its own.
    if (const auto* bit = ObjectAs<TVUMO_Bit>(&point); bit && access.IsBitAccess()) {
        access.BitNumber = bit->BitNumber;
        access.BitMask = bit->GetBitMask();
        access.FailState = bit->FailState ? 1 : 0;
    } else if (const auto* word = ObjectAs<TVUMO_Word>(&point); word && access.IsWordAccess()) {
        access.BitMask = word->GetBitMask();
        access.FailState = word->FailState;
    }
}

} // namespace

TRun& TRun::Add(TRunKind kind, const TIO* io) {
    TRun child{.Kind = kind, .IO = io};
    if (io && (child.IsBitAccess() || child.IsWordAccess())) {
        TakeFromPoint(child, *io);
    }
    return Children.emplace_back(std::move(child));
}

TRunFamily TRun::Family() const {
    return FactsOf(Kind).Family;
}

QString TRun::GetListName() const {
    return FactsOf(Kind).ListName;
}

} // namespace vumo::editor
