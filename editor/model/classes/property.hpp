#pragma once

#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "editor/model/support/value_types.hpp"

namespace vumo::editor {

class TDNode;
class TDNodeClass;

/// What a property holds, and so which alternative of TValue it is read and written as.
enum TTypeKind {
    tkInteger,     ///< int
    tkEnumeration, ///< int: the ordinal; Boolean is an enumeration too
    tkSet,         ///< int: one bit for each ordinal
    tkFloat,       ///< double
    tkString,      ///< QString
    tkStrings,     ///< QStringList
    tkDelegate,    ///< TDNode*: a sub-object that the node owns; the pointer cannot be set
    tkLink,        ///< TDNode*: another node of the tree, or null
    tkObject,      ///< QString: an object that has a text form of its own
};

using TValue = std::variant<int, double, QString, QStringList, TDNode*>;

/// Another text for an enumeration's value in documents.
struct TEnumXmlTranslation {
    int Ordinal = 0;
    QString XmlId;
};

/// One published property of a node class.
struct TrtProperty {
    QString Name;
    /// The name as an attribute, kept ready for the writer and the reader.
    std::string XmlName;
    TTypeKind Kind = tkInteger;
    /// "Integer", "Boolean", "THexInteger", "TDateTime", ...: inspectors choose their editor by it.
    QString TypeName;
    /// For enumerations and sets.
    const TEnumType* Enum = nullptr;
    /// For delegates and links.
    const TDNodeClass& (*PropClassType)() = nullptr;
    bool Stored = true;
    /// All are understood when reading; the last one of a value is written.
    std::vector<TEnumXmlTranslation> Translations;

    std::function<TValue(const TDNode&)> Get;
    /// Empty for a property that cannot be set. Throws EConvertError when the node refuses the value.
    std::function<void(TDNode&, const TValue&)> Set;

    bool ReadOnly() const { return !Set; }
    bool IsBoolean() const { return Kind == tkEnumeration && Enum == &EnumType(bool{}); }
    /// The sub-object or linked node; null for other kinds.
    TDNode* GetNode(const TDNode& node) const;

    /// The text of an enumeration's value in documents, and in the inspector's choice list.
    QString TranslateEnumToXml(int ordinal) const;
    /// Accepts an ordinal, an identifier or a translation, ignoring case.
    std::optional<int> TranslateXmlToEnum(const QString& text) const;
};

/// How the inspectors present a property. A property without a setting is hidden.
struct TRPropertySetting {
    /// Shown when this meets the user's rights.
    TViewModes Visible;
    /// Editable in spite of lkProperties when this meets the user's rights.
    TViewModes EditAllowed;
    QString Category;
    QString Help;
};

} // namespace vumo::editor
