#pragma once

#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "tray/ui/status_page.hpp"
#include "tray/ui/tray_icon.hpp"

namespace vumo::tray {

/// The program's one window, with its icon in the notification area. Its end saves what was edited in the setup.
class TMainForm : public QWidget {
public:
    /// Without a notification area the window is all that the user has, so it acts as if the icon were switched off.
    TMainForm(bool hasNotificationArea, std::function<void()> terminate);
    ~TMainForm() override;

    /// What happens once a second, also while the window is hidden.
    void UpdateTimerTimer();

    QTabWidget* const PageControl1 = new QTabWidget;
    TPropertyGrid* const ComponentInspector1 = new TPropertyGrid(150);
    TStatusPage* const StatusPage = new TStatusPage;
    QPushButton* const ApplyButton = new QPushButton("&Apply");
    QPushButton* const HelpButton = new QPushButton("&Help");
    QPushButton* const CancelButton = new QPushButton("Cance&l");
    QPushButton* const CloseButton = new QPushButton("&Close");
    QMenu TrayPopupMenu;
    TVumoTrayIcon VumoTrayIcon1;

private:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    /// Without the applications that have ended.
    void UpdateActiveApplications();
    void LayOut();
    void ConnectSetupGrid();
    /// Adds to `problems` what it cannot read of the tools.
    void BuildTrayMenu(std::vector<std::string>& problems);
    void AddVumoTools(std::vector<std::string>& problems);

    void ApplyClick();
    void CloseClick();
    void CancelClick();
    void OpenClick();
    void AboutClick();

    void LoadSetup();
    [[nodiscard]] std::vector<std::string> LoadStoredSetup();
    [[nodiscard]] bool SaveSetup();
    [[nodiscard]] bool OfferToSave();
    void MarkSetupChanged(bool changed);

    /// Shows either the icon or the window, as the setup says. True for the icon.
    bool CheckIconSetup();
    void HideOrTerminate();

    /// The button that was pressed; none when the program ends while the question shows.
    [[nodiscard]] QMessageBox::StandardButton Confirm(const QString& question, QMessageBox::StandardButton refusal);
    void ShowProblems(const std::vector<std::string>& problems);

    const bool FHasNotificationArea;
    const std::function<void()> FTerminate;
    driver::TVumoSetup Setup;
    /// The setup as it was last loaded or saved.
    driver::TVumoSetup FStoredSetup;
    bool SetupChanged = false;
    driver::TVumoApplications VumoApplicationsServer;
    TBusAlarms FAlarms;
    QTimer UpdateTimer;
};

} // namespace vumo::tray
