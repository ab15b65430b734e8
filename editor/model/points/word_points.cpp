#include "editor/model/points/word_points.hpp"

#include "editor/model/classes/class_builder.hpp"
#include "editor/model/control/central_unit.hpp"
#include "editor/model/points/change_io_type.hpp"

namespace vumo::editor {

const TDNodeClass& TWord::Class() {
    static const TDNodeClass description =
        TClassBuilder<TWord>("TWord")
            .Property("FailState", &TWord::FailState)
            .Property("RangeX1", &TWord::RangeX1)
            .Property("RangeX2", &TWord::RangeX2)
            .Property("RangeY1", &TWord::RangeY1)
            .Property("RangeY2", &TWord::RangeY2)
            .Setting("FailState", "VUMO",
                     "Select the level to be used when the source of this signal can not be evaluated, "
                     "e.g. when the VUMO module is powered off.",
                     {vmNormal}, {vmNormal})
            .Setting("RangeX1", "Scaling", "Lower limit of binary range", {vmNormal}, {vmNormal})
            .Setting("RangeY1", "Scaling", "Upper limit of binary range", {vmNormal}, {vmNormal})
            .Setting("RangeX2", "Scaling", "Lower limit of scaled range", {vmNormal}, {vmNormal})
            .Setting("RangeY2", "Scaling", "Upper limit of scaled range", {vmNormal}, {vmNormal})
            .Build();
    return description;
}

bool TWord::AcceptLinkDrop(const TDNode& target, const TDNode& dropped) const {
    return dropped.Is<TWord>() || Inherited::AcceptLinkDrop(target, dropped);
}

const TDNodeClass& TVUMO_Word::Class() {
    static const TDNodeClass description =
        TClassBuilder<TVUMO_Word>("TVUMO_Word")
            .Property("Parameter", &TVUMO_Word::Parameter)
            .OfType("THexInteger")
            .Setting("Parameter", "VUMO", "VUMO parameter number.")
            .Setting("BitMask", "VUMO",
                     "A binary mask that defines what part of the 16-bit parameter is used, "
                     "use 65535/$FFFF for all 16 bits.")
            .Build();
    return description;
}

QString TVUMO_Word::IoAddress() const {
    const QString maskPart = FBitMask == WholeWord ? QString() : QString::asprintf(" $%04X", FBitMask);
    const QString failPart = UseFailState ? QString(" (=%1)").arg(FailState) : QString();
    return ParameterText(Parameter) + maskPart + failPart;
}

void TVUMO_Word::Update() {
    Inherited::Update();
    if (const TGenericVUMO_Module* module = FindModule(); module && !Input && Online()) {
        ProjectCentralUnit()->WriteVumoModulePar(module->GetGroupAddress(), module->GetStationAddress(), Parameter, 0,
                                                 FBitMask);
    }
}

bool TVUMO_Word::PerformAction(TNodeAction& action) {
    const bool analog = Is<TVUMO_AnalogInputWord>() || Is<TVUMO_AnalogOutputWord>();
    const TDNodeClass& input = analog ? TVUMO_AnalogInputWord::Class() : TVUMO_InputWord::Class();
    const TDNodeClass& output = analog ? TVUMO_AnalogOutputWord::Class() : TVUMO_OutputWord::Class();
    return PerformIoTypeChange(*this, action.Name, input, output) || Inherited::PerformAction(action);
}

VUMO_DESCRIBE_NODE_CLASS(TVUMO_InputWord, .Image(78))

void TVUMO_InputWord::GetFeatures(const TDCtrl* ctrl, TFeatureList& list) const {
    Inherited::GetFeatures(ctrl, list);
    OfferUseAsOutput(*this, TVUMO_OutputWord::Class(), list);
}

VUMO_DESCRIBE_NODE_CLASS(TVUMO_OutputWord, .Image(77))

void TVUMO_OutputWord::GetFeatures(const TDCtrl* ctrl, TFeatureList& list) const {
    Inherited::GetFeatures(ctrl, list);
    OfferUseAsInput(*this, TVUMO_InputWord::Class(), list);
}

VUMO_DESCRIBE_NODE_CLASS(TVUMO_AnalogInputWord, .Image(79))
VUMO_DESCRIBE_NODE_CLASS(TVUMO_AnalogOutputWord, .Image(80))

} // namespace vumo::editor
