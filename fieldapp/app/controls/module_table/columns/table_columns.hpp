#pragma once

#include <QObject>
#include <QVariantList>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "fieldapp/app/controls/module_table/columns/status_column_model.hpp"
#include "fieldapp/app/controls/module_table/columns/text_column_model.hpp"

namespace vumo::field {

/// The columns of a module table, and the widths that follow from them.
class TableColumns : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The table owns its columns.")
    /// The `TextColumnModel`s that are shown.
    Q_PROPERTY(QVariantList text READ textObjects NOTIFY textChanged)
    /// All `StatusColumnModel`s, shown or not, so that one coming or going rebuilds none of the others.
    Q_PROPERTY(QVariantList status READ statusObjects CONSTANT)
    Q_PROPERTY(bool showsStatus READ showsStatus NOTIFY shownChanged)
    /// Of the text columns and the gaps between them.
    Q_PROPERTY(double textWidth READ textWidth NOTIFY widthChanged)
    /// The least that a row needs. A leaving column does not count.
    Q_PROPERTY(double rowWidth READ rowWidth NOTIFY widthChanged)

    // The fixed parts of a row, from left to right.
    Q_PROPERTY(int rowMargin MEMBER rowMargin CONSTANT)
    Q_PROPERTY(int rowInset MEMBER rowInset CONSTANT)
    Q_PROPERTY(int textGap MEMBER textGap CONSTANT)
    Q_PROPERTY(int indicatorWidth MEMBER indicatorWidth CONSTANT)
    Q_PROPERTY(int statusWidth MEMBER statusWidth CONSTANT)

public:
    /// When a flag last entered or left the set that the owner asks for.
    using ChangeTimes = std::function<std::optional<TimeStamp>(PrimaryStatusBit)>;

    /// At both ends; the left one holds the prefix.
    static constexpr int rowMargin = 28;
    /// Border and padding, at both ends.
    static constexpr int rowInset = 9;
    static constexpr int textGap = 16;
    static constexpr int indicatorWidth = 64;
    static constexpr int statusWidth = 34;

    void attach(ColumnWidthState& widths, Clock& clock);

    const std::vector<TextColumnModel*>& text() const { return text_; }
    const std::vector<StatusColumnModel*>& status() const { return status_; }
    bool showsStatus() const;
    double textWidth() const;
    double rowWidth() const;

    void setTextColumns(const std::vector<TextColumn>& columns);
    /// With `changeTimes`, columns come and go with animation.
    void setStatusBits(const std::set<PrimaryStatusBit>& bits, const ChangeTimes& changeTimes = {});

signals:
    void textChanged();
    /// A column of either kind has come or gone.
    void shownChanged();
    void widthChanged();

private:
    QVariantList textObjects() const;
    QVariantList statusObjects() const;

    ColumnWidthState* widths_ = nullptr;
    /// Every column that has been shown. They are kept, because a view may still refer to one that has just gone.
    std::map<TextColumn, TextColumnModel*> knownText_;
    std::vector<TextColumnModel*> text_;
    std::vector<StatusColumnModel*> status_;
};

} // namespace vumo::field
