#pragma once

#include <QAbstractListModel>
#include <QList>

#include <QtQml/qqmlregistration.h>

namespace vumo::field {

/// The value of a `SearchResultId` or a `SeqAddrResultId`.
using RowId = qint64;
inline constexpr RowId noRow = 0;

/// The order of a module table's rows. It tells of single rows and never resets, so the view keeps its place.
class RowListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    /// `noRow` beyond the ends.
    RowId idAt(int index) const { return ids_.value(index, noRow); }
    /// -1 for an unknown row.
    int indexOf(RowId id) const { return static_cast<int>(ids_.indexOf(id)); }

    void insert(RowId id, int index);
    /// `to` is the row's index after the move.
    void move(int from, int to);
    void remove(int index, int count = 1);
    /// Announces that the row's contents have changed.
    void touch(RowId id);

private:
    QList<RowId> ids_;
};

} // namespace vumo::field
