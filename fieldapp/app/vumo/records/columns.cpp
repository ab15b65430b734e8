#include "fieldapp/app/vumo/records/columns.hpp"

#include <algorithm>

namespace vumo::field {
namespace {

struct FieldColumn {
    ParameterField field;
    TextColumn column;
};

constexpr auto fieldColumns = std::to_array<FieldColumn>({
    {ParameterField::watchdog, TextColumn::watchdog},
    {ParameterField::moduleId, TextColumn::moduleId},
    {ParameterField::centralId, TextColumn::centralId},
    {ParameterField::plc, TextColumn::plc},
    {ParameterField::serialNumber, TextColumn::serialNumber},
    {ParameterField::fwVersion, TextColumn::fwVersion},
});

} // namespace

TextColumn parameterFieldToTextColumn(ParameterField field) {
    return std::ranges::find(fieldColumns, field, &FieldColumn::field)->column;
}

std::optional<ParameterField> textColumnToParameterField(TextColumn column) {
    const auto pair = std::ranges::find(fieldColumns, column, &FieldColumn::column);
    return pair != fieldColumns.end() ? std::optional(pair->field) : std::nullopt;
}

} // namespace vumo::field
