#include "editor/model/points/bit_points.hpp"

#include "editor/model/classes/class_builder.hpp"
#include "editor/model/points/change_io_type.hpp"
#include "editor/model/support/bit_fields.hpp"

namespace vumo::editor {

VUMO_DESCRIBE_NODE_CLASS(TBit, .Property("FailState", &TBit::FailState)
                                   .Setting("FailState", "VUMO",
                                            "Select the state to be used when the source of this signal can not be "
                                            "evaluated, e.g. when the VUMO module is powered off.",
                                            {vmNormal}, {vmNormal}))

void TBit::SetAsInteger(int value) {
    // A document gives the value before the bit number.
    const int kept = IsLoading() ? value : value & ShiftToMask(GetBitMask());
    StoreValue(kept != 0 ? 1 : 0);
}

const TDNodeClass& TVUMO_Bit::Class() {
    static const TDNodeClass description = TClassBuilder<TVUMO_Bit>("TVUMO_Bit")
                                               .Property("Parameter", &TVUMO_Bit::Parameter)
                                               .OfType("THexInteger")
                                               .Property("BitNumber", &TVUMO_Bit::BitNumber)
                                               .OfType("TBitNumber16")
                                               .Setting("Parameter", "VUMO", "VUMO parameter number.")
                                               .Setting("BitNumber", "VUMO", "Bit number (1 - 16)")
                                               .Build();
    return description;
}

int TVUMO_Bit::GetBitMask() const {
    return BitValue1(BitNumber) & WholeWord;
}

QString TVUMO_Bit::IoAddress() const {
    const QString failPart = UseFailState ? QString(" (=%1)").arg(FailState ? 1 : 0) : QString();
    return ParameterText(Parameter) + u'.' + QString::number(BitNumber) + failPart;
}

bool TVUMO_Bit::PerformAction(TNodeAction& action) {
    return PerformIoTypeChange(*this, action.Name, TVUMO_InputBit::Class(), TVUMO_OutputBit::Class()) ||
           Inherited::PerformAction(action);
}

bool TVUMO_Bit::AcceptLinkDrop(const TDNode& target, const TDNode& dropped) const {
    return dropped.Is<TBit>() || Inherited::AcceptLinkDrop(target, dropped);
}

VUMO_DESCRIBE_NODE_CLASS(TVUMO_InputBit, .Image(57))

void TVUMO_InputBit::GetFeatures(const TDCtrl* ctrl, TFeatureList& list) const {
    OfferUseAsOutput(*this, TVUMO_OutputBit::Class(), list);
    Inherited::GetFeatures(ctrl, list);
}

VUMO_DESCRIBE_NODE_CLASS(TVUMO_OutputBit, .Image(58))

void TVUMO_OutputBit::GetFeatures(const TDCtrl* ctrl, TFeatureList& list) const {
    OfferUseAsInput(*this, TVUMO_InputBit::Class(), list);
    Inherited::GetFeatures(ctrl, list);
}

} // namespace vumo::editor
