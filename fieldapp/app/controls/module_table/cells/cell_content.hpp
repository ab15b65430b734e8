#pragma once

#include <QString>
#include <optional>

#include "fieldapp/app/vumo/records/search_result.hpp"

namespace vumo::field {

enum class CellContentEmphasis { normal, deemphasized, warning };

/// What a text cell says when it is not a communication error.
struct ValidCellContent {
    /// None while the value has not been read.
    std::optional<QString> text;
    CellContentEmphasis emphasis = CellContentEmphasis::normal;
    /// Empty for none.
    QString tooltip;

    static ValidCellContent normal(const QString& text, const QString& tooltip = {});
    static ValidCellContent address(Address address);
    static ValidCellContent product(const DeviceRecord& device);
    static ValidCellContent notApplicable();
    static ValidCellContent notRead();

    bool operator==(const ValidCellContent&) const = default;
};

using CellValue = BusResult<ValidCellContent>;
/// None while the flag has not been read.
using StatusBitValue = BusResult<std::optional<bool>>;

QString damperFunctionName(DamperFunction function);

} // namespace vumo::field
