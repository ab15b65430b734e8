#include "editor/model/control/base_component.hpp"

#include "editor/model/classes/class_builder.hpp"

namespace vumo::editor {

VUMO_DESCRIBE_NODE_CLASS(TVumoBaseComponent)

QString CutToUnitName(const QString& name) {
    return Options().LoadAllLanguageStrings ? name : name.left(MaxNameLength);
}

} // namespace vumo::editor
