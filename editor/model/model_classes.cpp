#include "editor/model/model_classes.hpp"

#include "editor/model/classes/node_class.hpp"
#include "editor/model/nodes/folder.hpp"
#include "editor/model/nodes/reference.hpp"
#include "editor/model/nodes/tree_component.hpp"
#include "editor/model/nodes/type_data_storage.hpp"

namespace vumo::editor {
namespace {

template <class... Classes>
void Register() {
    RegisterNodeClasses({&Classes::Class()...});
}

} // namespace

void RegisterModelClasses() {
    Register<TDNode, TFolder, TReference, TReferenceDelegate, TTreeComponent, TTypeDataStorage>();
}

} // namespace vumo::editor
