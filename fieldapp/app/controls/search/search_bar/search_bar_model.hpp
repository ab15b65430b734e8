#pragma once

#include <QVariantList>

#include "fieldapp/app/window/view_model.hpp"

namespace vumo::field {

/// The range and the options of a search, its button, and the folding of the bar.
class SearchBarModel : public vumo::field::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isBlocked READ isBlocked NOTIFY changed)
    Q_PROPERTY(bool isMinimized READ isMinimized WRITE setIsMinimized NOTIFY changed)

    // The range; -1 stands for no number.
    Q_PROPERTY(int startGroupAddress READ startGroupAddress WRITE setStartGroupAddress NOTIFY changed)
    Q_PROPERTY(int startStationAddress READ startStationAddress WRITE setStartStationAddress NOTIFY changed)
    Q_PROPERTY(int endGroupAddress READ endGroupAddress WRITE setEndGroupAddress NOTIFY changed)
    Q_PROPERTY(int endStationAddress READ endStationAddress WRITE setEndStationAddress NOTIFY changed)
    Q_PROPERTY(QString firstRangeError READ firstRangeError NOTIFY changed)
    /// One to a line.
    Q_PROPERTY(QString rangeErrors READ rangeErrors NOTIFY changed)
    Q_PROPERTY(bool canResetRange READ canResetRange NOTIFY changed)

    // Each option has a `label`, a `tooltip` and `checked`.
    Q_PROPERTY(QVariantList columnOptions READ columnOptions NOTIFY optionsChanged)
    Q_PROPERTY(QVariantList statusModeOptions READ statusModeOptions NOTIFY optionsChanged)

    /// The button then stops the search.
    Q_PROPERTY(bool isSearching READ isSearching NOTIFY changed)
    Q_PROPERTY(bool canSearch READ canSearch NOTIFY changed)

public:
    bool isBlocked() const;
    bool isMinimized() const;
    void setIsMinimized(bool value);

    int startGroupAddress() const;
    int startStationAddress() const;
    int endGroupAddress() const;
    int endStationAddress() const;
    void setStartGroupAddress(int number);
    void setStartStationAddress(int number);
    void setEndGroupAddress(int number);
    void setEndStationAddress(int number);
    QString firstRangeError() const { return rangeErrors().section('\n', 0, 0); }
    QString rangeErrors() const;
    bool canResetRange() const;
    Q_INVOKABLE void resetRange();

    QVariantList columnOptions() const { return columnOptions_; }
    QVariantList statusModeOptions() const { return statusModeOptions_; }
    Q_INVOKABLE void setColumnShown(int option, bool shown);
    Q_INVOKABLE void chooseStatusMode(int option);

    bool isSearching() const;
    bool canSearch() const;
    Q_INVOKABLE void startSearch();
    Q_INVOKABLE void stopSearch();

signals:
    /// Apart from `changed`, which comes for every address that a search tries.
    void optionsChanged();

private:
    void start() override;
    void handleAutoMinimization();
    void refreshOptions();

    QVariantList columnOptions_;
    QVariantList statusModeOptions_;
};

} // namespace vumo::field
