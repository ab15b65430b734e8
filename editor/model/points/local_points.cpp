#include "editor/model/points/local_points.hpp"

#include "editor/model/classes/class_builder.hpp"
#include "editor/model/control/central_unit.hpp"
#include "editor/model/views/features.hpp"

namespace vumo::editor {
namespace {

/// A point that is being read waits until the whole document has said which places are taken.
bool IsBeingRead(const TDNode& newPoint) {
    return newPoint.GetOwner() && newPoint.GetOwner()->IsLoading();
}

} // namespace

void TLocalPoint::AllocateIfNew() {
    const TVR2* unit = Point().FindOwnerComponentByType<TVR2>();
    if (!FIsNew || !unit) {
        return;
    }
    TParameterAllocation allocation = unit->GetParameterAllocation();
    bool firstFailure = true;
    for (TIO* point : unit->AllOfType<TIO>()) {
        auto* local = dynamic_cast<TLocalPoint*>(point);
        if (!local || point->FindModule() != unit || !std::exchange(local->FIsNew, false)) {
            continue;
        }
        if (point->BusParameter() == 0 && !local->Allocate(allocation)) {
            // Every point is logged, but one box is enough.
            local->ReportFullMemory(std::exchange(firstFailure, false));
        }
    }
}

void TLocalPoint::AllocateAgainIfTaken() {
    const TIO& point = Point();
    const TVR2* unit = point.FindOwnerComponentByType<TVR2>();
    if (!unit) {
        return;
    }
    TParameterAllocation allocation = unit->GetParameterAllocation(&point);
    if (allocation.IsUsed(*point.BusParameter(), point.OccupiedBits()) && !Allocate(allocation)) {
        ReportFullMemory(true);
    }
}

void TLocalPoint::ReportFullMemory(bool show) const {
    const TIO& point = Point();
    point.LogMessage(ltError, 0,
                     QString("Unable to allocate %1 in local memory of %2")
                         .arg(point.Is<TBit>() ? "BIT" : "WORD", point.FindModule()->GetName()),
                     show);
}

TImageRef TLocalPoint::CentralUnitImage(const TDCtrl* ctrl) const {
    const TVR2* unit = Point().FindOwnerComponentByType<TVR2>();
    return unit ? unit->GetImageIndex(ctrl) : Point().TIO::GetImageIndex2(ctrl);
}

VUMO_DESCRIBE_NODE_CLASS(TVUMO_LocalBit)

void TVUMO_LocalBit::Create() {
    Inherited::Create();
    Input = true;
    FirmwareFunction = true;
    BitNumber = 1;
    if (!IsBeingRead(*this)) {
        AllocateIfNew();
    }
}

void TVUMO_LocalBit::ResolveReferences() {
    AllocateIfNew();
    Inherited::ResolveReferences();
}

bool TVUMO_LocalBit::Allocate(TParameterAllocation& allocation) {
    const auto place = allocation.AllocateLocalBit();
    Parameter = place ? place->Parameter : 0;
    BitNumber = place ? place->BitNumber : 1;
    return place.has_value();
}

TGenericVUMO_Module* TVUMO_LocalBit::FindModule() const {
    return FindOwnerComponentByType<TVR2>();
}

QString TVUMO_LocalBit::IoAddress() const {
    const QString unitName = FindModule() ? FindModule()->GetName() : QString();
    return unitName.isEmpty() ? Inherited::IoAddress() : unitName + u'.' + Inherited::IoAddress();
}

TImageRef TVUMO_LocalBit::GetImageIndex2(const TDCtrl* ctrl) const {
    return CentralUnitImage(ctrl);
}

bool TVUMO_LocalBit::ForceSaveDefaultValues(const QString& attribute) const {
    return attribute == u"Parameter" || attribute == u"BitNumber";
}

VUMO_DESCRIBE_NODE_CLASS(TVUMO_LocalDataBit, .Image(58))

void TVUMO_LocalDataBit::Create() {
    Inherited::Create();
    Input = false;
    SetName("Bit");
}

VUMO_DESCRIBE_NODE_CLASS(TVUMO_CommunicationErrorInput)

VUMO_DESCRIBE_NODE_CLASS(TVUMO_LocalWord)

void TVUMO_LocalWord::Create() {
    Inherited::Create();
    if (!IsBeingRead(*this)) {
        AllocateIfNew();
    }
}

void TVUMO_LocalWord::ResolveReferences() {
    AllocateIfNew();
    Inherited::ResolveReferences();
}

bool TVUMO_LocalWord::Allocate(TParameterAllocation& allocation) {
    const auto place = allocation.AllocateLocalWord();
    Parameter = place.value_or(0);
    return place.has_value();
}

TGenericVUMO_Module* TVUMO_LocalWord::FindModule() const {
    return FindOwnerComponentByType<TVR2>();
}

TImageRef TVUMO_LocalWord::GetImageIndex2(const TDCtrl* ctrl) const {
    return CentralUnitImage(ctrl);
}

VUMO_DESCRIBE_NODE_CLASS(TVUMO_LocalDataWord, .Image(77))

void TVUMO_LocalDataWord::Create() {
    Inherited::Create();
    SetName("Word");
}

VUMO_DESCRIBE_NODE_CLASS(TDataModule)

void TDataModule::GetFeatures(const TDCtrl* ctrl, TFeatureList& list) const {
    Inherited::GetFeatures(ctrl, list);
    list.AddSubComponent(TVUMO_LocalDataBit::Class(), "Bit");
    list.AddSubComponent(TVUMO_LocalDataWord::Class(), "Word");
}

} // namespace vumo::editor
