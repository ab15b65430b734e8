#include "editor/model/control/base_component.hpp"

#include "editor/model/classes/class_builder.hpp"
#include "editor/model/support/text/text.hpp"

namespace vumo::editor {

VUMO_DESCRIBE_NODE_CLASS(TVumoBaseComponent)

QString CutToUnitName(const QString& name) {
    return Options().LoadAllLanguageStrings ? name : LeadingUnits(name, MaxNameLength);
}

} // namespace vumo::editor
