#pragma once

#include "editor/model/classes/property.hpp"

// The value syntax of every component-tree document.
namespace vumo::editor {

/// A delegate that has no text of its own gives an empty text; its own properties are written instead.
QString PropertyToText(const TDNode& node, const TrtProperty& property);

/// Returns false, and changes nothing, when the text is no value of the property's type. A read-only property is left
/// alone, and a link is only noted for ResolveReferences. Throws EConvertError for an unknown member of a set and when
/// the node refuses the value.
bool PropertyFromText(TDNode& node, const TrtProperty& property, const QString& text);

/// "lkDelete,lkDrop"
QString SetToText(const TEnumType& type, int bits);
/// Also accepts brackets and blanks. Throws EConvertError.
int TextToSet(const TEnumType& type, const QString& text);

} // namespace vumo::editor
