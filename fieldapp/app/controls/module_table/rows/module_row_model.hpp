#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "fieldapp/app/controls/module_table/module_table_model.hpp"

namespace vumo::field {

/// One visible row of a module table, apart from its cells. The view reuses it for another `rowId` as it scrolls.
class ModuleRowModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vumo::field::ModuleTableModel* table READ table WRITE setTable NOTIFY placeChanged)
    Q_PROPERTY(double rowId READ rowId WRITE setRowId NOTIFY placeChanged)

    Q_PROPERTY(bool isFirst READ isFirst NOTIFY marksChanged)
    Q_PROPERTY(bool isLast READ isLast NOTIFY marksChanged)
    Q_PROPERTY(bool isFocused READ isFocused NOTIFY marksChanged)
    /// Its menu or its modal is open.
    Q_PROPERTY(bool hasPopup READ hasPopup NOTIFY marksChanged)
    Q_PROPERTY(bool isBelowPlaceholder READ isBelowPlaceholder NOTIFY marksChanged)

    Q_PROPERTY(bool hasErrors READ hasErrors NOTIFY changed)
    Q_PROPERTY(bool isStatusUpdating READ isStatusUpdating NOTIFY changed)
    Q_PROPERTY(bool canUseContextMenu READ canUseContextMenu NOTIFY changed)
    /// Empty unless a double click opens the module's window.
    Q_PROPERTY(QString openDffHint READ openDffHint NOTIFY changed)
    /// "dff", or the name of an animation; empty for none.
    Q_PROPERTY(QString prefixPicture READ prefixPicture NOTIFY changed)
    Q_PROPERTY(QString prefixTooltip READ prefixTooltip NOTIFY changed)
    /// A click on the prefix ends what it shows.
    Q_PROPERTY(bool canCancelPrefix READ canCancelPrefix NOTIFY changed)

    Q_PROPERTY(vumo::field::EventFade* highlight READ highlight CONSTANT)
    Q_PROPERTY(vumo::field::EventFade* statusFlash READ statusFlash CONSTANT)

public:
    ModuleTableModel* table() const { return table_; }
    RowId rowId() const { return rowId_; }
    bool isPlaced() const { return table_ && rowId_ != noRow; }
    void setTable(ModuleTableModel* table);
    void setRowId(RowId rowId);

    bool isFirst() const { return marks_.isFirst; }
    bool isLast() const { return marks_.isLast; }
    bool isFocused() const { return marks_.isFocused; }
    bool hasPopup() const { return marks_.hasPopup; }
    bool isBelowPlaceholder() const { return marks_.isBelowPlaceholder; }

    bool hasErrors() const { return look_.hasErrors; }
    bool isStatusUpdating() const { return look_.isStatusUpdating; }
    bool canUseContextMenu() const { return look_.canUseContextMenu; }
    QString openDffHint() const;
    QString prefixPicture() const { return look_.prefix.picture; }
    QString prefixTooltip() const { return look_.prefix.tooltip; }
    bool canCancelPrefix() const { return look_.prefix.canCancel; }

    EventFade* highlight() { return &highlight_; }
    EventFade* statusFlash() { return &statusFlash_; }

    /// Takes the focus, or gives it up if the row is seen to have it.
    Q_INVOKABLE void toggleFocus(bool tableHasFocus);
    Q_INVOKABLE void openDff();
    Q_INVOKABLE void cancelPrefix();

signals:
    void placeChanged();
    void marksChanged();
    void changed();
    /// Time for the cells to look at their values.
    void refreshed();

private:
    struct Marks {
        bool isFirst = false;
        bool isLast = false;
        bool isFocused = false;
        bool hasPopup = false;
        bool isBelowPlaceholder = false;

        bool operator==(const Marks&) const = default;
    };

    struct Prefix {
        QString picture;
        QString tooltip;
        bool canCancel = false;

        bool operator==(const Prefix&) const = default;
    };

    struct Look {
        bool hasErrors = false;
        bool isStatusUpdating = false;
        bool canUseContextMenu = false;
        bool canOpenDff = false;
        Prefix prefix;

        bool operator==(const Look&) const = default;
    };

    void refreshMarks();
    void refresh();
    bool readHasErrors() const;
    Prefix readPrefix(const ModuleCapabilities& capabilities, const std::optional<ShownFunctionTest>& test) const;
    void followTimes(const std::optional<ShownFunctionTest>& test);

    QPointer<ModuleTableModel> table_;
    RowId rowId_ = noRow;
    Marks marks_;
    Look look_;
    EventFade highlight_{EventFade::layoutChange};
    EventFade statusFlash_{EventFade::readFlash};
    Clock::Timer outcomeTimer_;
};

} // namespace vumo::field
