#include "editor/model/support/value_types.hpp"

namespace vumo::editor {

const TEnumType& EnumType(bool) {
    static const TEnumType type{"Boolean", {"False", "True"}};
    return type;
}

const TEnumType& EnumType(TLockKind) {
    static const TEnumType type{"TLockKind",
                                {"lkNone", "lkName", "lkDescription", "lkDelete", "lkPosition", "lkDrop",
                                 "lkSubComponents", "lkProperties", "lkOperations", "lkFunctions", "lkCheckMarks"}};
    return type;
}

const TEnumType& EnumType(TUndoFlag) {
    static const TEnumType type{"TUndoFlag", {"ufPositionChanged"}};
    return type;
}

const TEnumType& EnumType(TQualities) {
    static const TEnumType type{"TQualities", {"qUnknown", "qDeviceError", "qGood"}};
    return type;
}

const TEnumType& EnumType(THexDec) {
    static const TEnumType type{"THexDec", {"Decimal", "Hex"}};
    return type;
}

} // namespace vumo::editor
