#include "editor/model/logic/logic_tree.hpp"
#include "editor/model/points/functions.hpp"
#include "editor/model/support/errors.hpp"

// The operation that each class of function stands for.
namespace vumo::editor {

TRun& TFunction::CreateLogic(TRun&, const TIO&) const {
    throw EModelError(QString(R"(The function "%1" has no logic)").arg(GetName()));
}

TRun& TGetBit::CreateLogic(TRun& owner, const TIO&) const {
    return owner;
}

TRun& TSetBit::CreateLogic(TRun& owner, const TIO& io) const {
    return owner.Add(Operation == foAnd ? TRunKind::And : TRunKind::Or, &io);
}

TRun& TGetWord::CreateLogic(TRun& owner, const TIO& io) const {
    return owner.Add(TRunKind::Get, &io);
}

TRun& TSetWord::CreateLogic(TRun& owner, const TIO& io) const {
    return owner.Add(TRunKind::Set, &io);
}

TRun& TBitOrLogic::CreateLogic(TRun& owner, const TIO& io) const {
    return owner.Add(TRunKind::VumoOutputBitOr, &io);
}

TRun& TBitAndLogic::CreateLogic(TRun& owner, const TIO& io) const {
    return owner.Add(TRunKind::VumoOutputBitAnd, &io);
}

TRun& TWordOrLogic::CreateLogic(TRun& owner, const TIO& io) const {
    return owner.Add(TRunKind::VumoOutputWordOr, &io);
}

TRun& TWordAndLogic::CreateLogic(TRun& owner, const TIO& io) const {
    return owner.Add(TRunKind::VumoOutputWordAnd, &io);
}

} // namespace vumo::editor
