#include "editor/model/model_classes.hpp"

#include "editor/model/classes/node_class.hpp"
#include "editor/model/nodes/folder.hpp"
#include "editor/model/nodes/reference.hpp"
#include "editor/model/nodes/tree_component.hpp"
#include "editor/model/nodes/type_data_storage.hpp"
#include "editor/model/points/functions.hpp"
#include "editor/model/points/local_points.hpp"
#include "editor/model/smoke/dampers.hpp"
#include "editor/model/smoke/fire_cell.hpp"
#include "editor/model/smoke/smoke_control.hpp"

namespace vumo::editor {
namespace {

template <class... Classes>
void Register() {
    RegisterNodeClasses({&Classes::Class()...});
}

} // namespace

void RegisterModelClasses() {
    Register<TDNode, TFolder, TReference, TReferenceDelegate, TTreeComponent, TTypeDataStorage>();
    Register<TVumoBaseComponent, TVUMOControlProject, TVUMOControl, TFunctions>();
    Register<TGenericVUMO_Module, TVUMO_Module, TIOModule, TVR2>();
    Register<TIO, TBit, TVUMO_Bit, TVUMO_InputBit, TVUMO_OutputBit>();
    Register<TWord, TVUMO_Word, TVUMO_InputWord, TVUMO_AnalogInputWord, TVUMO_OutputWord, TVUMO_AnalogOutputWord>();
    Register<TVUMO_LocalBit, TVUMO_LocalDataBit, TVUMO_CommunicationErrorInput>();
    Register<TVUMO_LocalWord, TVUMO_LocalDataWord, TDataModule>();
    Register<TFunction, TTypeFunction, TBitFunction, TGetBit, TSetBit, TBitLogic, TBitOrLogic, TBitAndLogic>();
    Register<TWordFunction, TGetWord, TSetWord, TWordLogic, TWordOrLogic, TWordAndLogic>();
    Register<TSmokeControlProject, TSmokeControl, TQX_VR2, TSmokeComponent, TFireCell, TDamperFunctionTest>();
    Register<TDamperModule, TCustomDamperModule, TVUMO_IDComponent, TDamper, TSmokeDetector>();
    Register<TIDComponent, TDamperID, TSmokeDetectorID>();
}

} // namespace vumo::editor
