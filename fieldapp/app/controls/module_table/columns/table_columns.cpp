#include "fieldapp/app/controls/module_table/columns/table_columns.hpp"

#include <algorithm>

#include "fieldapp/app/state_management/view_states.hpp"

namespace vumo::field {
namespace {

template <class Column>
QVariantList objectsOf(const std::vector<Column*>& columns) {
    QVariantList objects;
    for (QObject* column : columns) {
        objects.append(QVariant::fromValue(column));
    }
    return objects;
}

} // namespace

void TableColumns::attach(ColumnWidthState& widths, Clock& clock) {
    widths_ = &widths;
    connect(&widths, &Observable::changed, this, &TableColumns::widthChanged);
    connect(this, &TableColumns::shownChanged, this, &TableColumns::widthChanged);
    for (const auto bit : statusBitReadOrder) {
        status_.push_back(new StatusColumnModel(bit, clock, this));
        connect(status_.back(), &StatusColumnModel::phaseChanged, this, &TableColumns::shownChanged);
    }
}

QVariantList TableColumns::textObjects() const {
    return objectsOf(text_);
}

QVariantList TableColumns::statusObjects() const {
    return objectsOf(status_);
}

bool TableColumns::showsStatus() const {
    return std::ranges::any_of(status_, &StatusColumnModel::isShown);
}

double TableColumns::textWidth() const {
    double width = 0;
    for (const auto* column : text_) {
        width += column->width() + textGap;
    }
    return std::max(0.0, width - textGap);
}

double TableColumns::rowWidth() const {
    const auto flags = static_cast<int>(std::ranges::count_if(status_, &StatusColumnModel::isWanted));
    const int flagsWidth = flags == 0 ? 0 : indicatorWidth + flags * statusWidth;
    return textWidth() + flagsWidth + 2 * (rowMargin + rowInset);
}

void TableColumns::setTextColumns(const std::vector<TextColumn>& columns) {
    if (std::ranges::equal(text_, columns, {}, &TextColumnModel::column)) {
        return;
    }
    text_.clear();
    for (const auto column : columns) {
        auto*& known = knownText_[column];
        if (!known) {
            known = new TextColumnModel(column, *widths_, this);
        }
        text_.push_back(known);
    }
    emit textChanged();
    emit shownChanged();
}

void TableColumns::setStatusBits(const std::set<PrimaryStatusBit>& bits, const ChangeTimes& changeTimes) {
    for (auto* column : status_) {
        column->setWanted(bits.contains(column->bit()), changeTimes ? changeTimes(column->bit()) : std::nullopt);
    }
}

} // namespace vumo::field
