#pragma once

#include "fieldapp/app/window/view_model.hpp"

namespace vumo::field {

/// The options of the settings screen. Each acts at once.
class SettingsModel : public vumo::field::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool vumoNetPortEnabled READ vumoNetPortEnabled WRITE setVumoNetPortEnabled NOTIFY changed)
    Q_PROPERTY(bool autoMinimizeSearchBar READ autoMinimizeSearchBar WRITE setAutoMinimizeSearchBar NOTIFY changed)
    Q_PROPERTY(bool allGroupsEnabled READ allGroupsEnabled WRITE setAllGroupsEnabled NOTIFY changed)
    Q_PROPERTY(bool betaAllowed READ betaAllowed CONSTANT)
    Q_PROPERTY(bool betaEnabled READ betaEnabled WRITE setBetaEnabled NOTIFY changed)
    /// The advanced group starts expanded when its legacy addresses are on.
    Q_PROPERTY(bool advancedIsOpen MEMBER advancedIsOpen_ NOTIFY advancedIsOpenChanged)
    Q_PROPERTY(bool canAddDff READ canAddDff NOTIFY changed)
    Q_PROPERTY(bool canUploadCfg READ canUploadCfg NOTIFY changed)
    Q_PROPERTY(bool canReset READ canReset NOTIFY changed)
    Q_PROPERTY(QString resetTooltip READ resetTooltip NOTIFY changed)

public:
    bool vumoNetPortEnabled() const;
    bool autoMinimizeSearchBar() const;
    bool allGroupsEnabled() const;
    bool betaAllowed() const;
    bool betaEnabled() const;
    bool canAddDff() const;
    bool canUploadCfg() const;
    bool canReset() const;
    QString resetTooltip() const;

    void setVumoNetPortEnabled(bool value);
    void setAutoMinimizeSearchBar(bool value);
    void setAllGroupsEnabled(bool value);
    void setBetaEnabled(bool value);

    Q_INVOKABLE void openAddDff();
    Q_INVOKABLE void openUploadCfg();
    Q_INVOKABLE void resetAll();

signals:
    void advancedIsOpenChanged();

private:
    void start() override;

    bool advancedIsOpen_ = false;
};

} // namespace vumo::field
