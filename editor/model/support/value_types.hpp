#pragma once

#include <QStringList>

#include "editor/model/support/enum_set.hpp"

namespace vumo::editor {

enum TLockKind {
    lkNone,
    lkName,
    lkDescription,
    lkDelete,
    lkPosition,
    lkDrop,
    lkSubComponents,
    lkProperties,
    lkOperations,
    lkFunctions,
    lkCheckMarks
};
using TLockKinds = TSet<TLockKind>;

enum TLoadFromKind { lfkSelf, lfkChild, lfkAuto, lfkSubcomponentsOnly };
using TLoadFromKinds = TSet<TLoadFromKind>;

enum TUndoFlag { ufPositionChanged };
using TUndoFlags = TSet<TUndoFlag>;

enum TViewMode { vmNormal, vmDetailed, vmEditNormal, vmEditDetailed, vmSuperUser, vmTest };
using TViewModes = TSet<TViewMode>;

enum TIncludeSelfEnum { eIncludeSelf, eExcludeSelf };
enum TUpdateModes { umAllViews, umCurrentView };
enum TLogType { ltNone, ltInfo, ltWarning, ltError, ltSystemError };

/// How far a value from the bus can be trusted.
enum TQualities { qUnknown, qDeviceError, qGood };

enum class THexDec { Decimal, Hex };

/// An enumeration as documents and inspectors know it. To publish a property of an enumeration, or of a set of one,
/// overload EnumType for it.
struct TEnumType {
    QString Name;
    QStringList Identifiers;
};

const TEnumType& EnumType(bool);
const TEnumType& EnumType(TLockKind);
const TEnumType& EnumType(TUndoFlag);
const TEnumType& EnumType(TQualities);
const TEnumType& EnumType(THexDec);

} // namespace vumo::editor
