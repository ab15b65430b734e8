#pragma once

#include "editor/model/nodes/tree_component.hpp"

namespace vumo::editor {

/// Base of the nodes of a bus control project.
class TVumoBaseComponent : public TTreeComponent {
    VUMO_NODE_CLASS(TTreeComponent)

    /// Where on the bus the node is, as text.
    virtual QString IoAddress() const { return {}; }
    /// The kind of signal: "DI", "AO".
    virtual QString IoType() const { return {}; }
    virtual QString IoName() const { return GetName(); }
};

/// The central unit stores 16 characters of a name.
inline constexpr int MaxNameLength = 16;

/// The name cut to MaxNameLength, unless the option LoadAllLanguageStrings has names hold several languages.
QString CutToUnitName(const QString& name);

} // namespace vumo::editor
