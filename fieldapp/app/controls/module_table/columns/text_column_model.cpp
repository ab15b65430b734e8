#include "fieldapp/app/controls/module_table/columns/text_column_model.hpp"

#include <algorithm>
#include <array>

#include "fieldapp/app/state_management/view_states.hpp"

namespace vumo::field {
namespace {

struct ColumnTexts {
    TextColumn column;
    const char* title;
    const char* description;
};

constexpr const char* freeTextDescription = "A free to use text-field that is stored in the module. It can be created "
                                            "or changed in status / advanced settings.";

constexpr auto columnTexts = std::to_array<ColumnTexts>({
    {TextColumn::address, "Address", "The module's VUMO address."},
    {TextColumn::product, "Product", "The module's product name (article ID in parenthesis)."},
    {TextColumn::watchdog, "Watchdog",
     "The time a module will wait at communication interruption before entering fire state."},
    {TextColumn::moduleId, "Module ID", freeTextDescription},
    {TextColumn::centralId, "Central ID", freeTextDescription},
    {TextColumn::plc, "Program (PLC)", "The PLC-program that is stored in and runs on the damper module"},
    {TextColumn::serialNumber, "Serial Number",
     "A number stored in each module which can be used to uniquely identify the module."},
    {TextColumn::fwVersion, "Firmware", "The low-level software version of the module."},
    {TextColumn::time, "Time", "When the module was addressed."},
    {TextColumn::fireCell, "Fire Cell", ""},
});

const ColumnTexts& textsOf(TextColumn column) {
    return *std::ranges::find(columnTexts, column, &ColumnTexts::column);
}

} // namespace

QString columnTitle(TextColumn column) {
    return textsOf(column).title;
}

QString columnDescription(TextColumn column) {
    return textsOf(column).description;
}

TextColumnModel::TextColumnModel(TextColumn column, ColumnWidthState& widths, QObject* parent)
    : QObject(parent), column_(column), widths_(widths) {
    connect(&widths, &Observable::changed, this, &TextColumnModel::widthChanged);
}

double TextColumnModel::width() const {
    return widths_.get(column_);
}

void TextColumnModel::resizeBy(double movement) {
    widths_.set(column_, width() + movement);
}

} // namespace vumo::field
