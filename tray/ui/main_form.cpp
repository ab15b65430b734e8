#include "tray/ui/main_form.hpp"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <cstdio>

#include <fmt/format.h>

#include "driver/status/fields.hpp"
#include "platform/processes/process.hpp"
#include "platform/storage/folders.hpp"
#include "tray/model/title.hpp"
#include "tray/model/tools.hpp"

namespace vumo::tray {
namespace {

using namespace std::chrono_literals;

constexpr QSize ClientSize(455, 327);
constexpr int AboutMilliseconds = 10'000;

/// Gathers messages, so that several faults of one load or save come in one box.
driver::TProblemHandler AddingTo(std::vector<std::string>& problems) {
    return [&problems](const std::string& problem) { problems.push_back(problem); };
}

void ShowHelp() {
    std::ignore = platform::open_file(platform::program_data_folder() / "VUMO Driver.html");
}

} // namespace

TMainForm::TMainForm(bool hasNotificationArea, std::function<void()> terminate)
    : FHasNotificationArea(hasNotificationArea), FTerminate(std::move(terminate)) {
    LayOut();
    ConnectSetupGrid();
    auto problems = LoadStoredSetup();
    BuildTrayMenu(problems);
    UpdateActiveApplications();
    // Shown once the event loop runs, where a signal that ends the session also ends the box, and the program with it.
    if (!problems.empty()) {
        QTimer::singleShot(0, this, [this, problems = std::move(problems)] { ShowProblems(problems); });
    }

    connect(ApplyButton, &QPushButton::clicked, this, &TMainForm::ApplyClick);
    connect(HelpButton, &QPushButton::clicked, this, ShowHelp);
    connect(CancelButton, &QPushButton::clicked, this, &TMainForm::CancelClick);
    connect(CloseButton, &QPushButton::clicked, this, &TMainForm::CloseClick);
    connect(&UpdateTimer, &QTimer::timeout, this, &TMainForm::UpdateTimerTimer);
    UpdateTimer.start(1s);
    CheckIconSetup();
}

TMainForm::~TMainForm() {
    ComponentInspector1->CancelEdit();
    // No window is left in which to show a failure.
    Setup.SaveChangesInRegistry(FStoredSetup, [](const std::string& problem) { fmt::print(stderr, "{}\n", problem); });
}

void TMainForm::UpdateTimerTimer() {
    UpdateActiveApplications();
    StatusPage->UpdateValues();
    VumoTrayIcon1.State(FAlarms.Poll(StatusPage->Applications(), driver::GetMsTick()));
}

void TMainForm::showEvent(QShowEvent* event) {
    // A spontaneous one is only the return from being minimised, which must not forget an edit.
    if (!event->spontaneous()) {
        UpdateActiveApplications();
        ComponentInspector1->Update(SetupRows(Setup));
        MarkSetupChanged(false);
        CloseButton->setFocus();
    }
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (qGuiApp->isSavingSession() ||
        QMessageBox::question(this, "VUMO Driver 3.0", "Terminate the program?") == QMessageBox::Yes) {
        FTerminate();
    } else {
        event->ignore();
    }
}

void TMainForm::UpdateActiveApplications() {
    // Once here rather than before each view of a slot, which would make a pass over the table for each of them.
    VumoApplicationsServer.CleanTerminated();
    StatusPage->UpdateActiveApplications(VumoApplicationsServer);
}

void TMainForm::LayOut() {
    setWindowTitle(QString::fromUtf8(ApplicationTitle));
    setWindowIcon(QIcon(QPixmap::fromImage(PaintLed(TLight::Green, 4))));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
    resize(ClientSize);
    move(screen()->availableGeometry().center() - rect().center());

    PageControl1->addTab(ComponentInspector1, "Options");
    PageControl1->addTab(StatusPage, "Status");
    ApplyButton->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (auto* button : {ApplyButton, HelpButton, CancelButton, CloseButton}) {
        // A click leaves the focus in an open edit field, so that it is the button that decides about its text.
        button->setFocusPolicy(Qt::TabFocus);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);
}

void TMainForm::ConnectSetupGrid() {
    const auto setValue = [this](const std::string& path, const std::string& text) {
        auto taken = SetSetupValue(Setup, path, text);
        ComponentInspector1->Update(SetupRows(Setup));
        MarkSetupChanged(true);
        return taken;
    };
    ComponentInspector1->EnableEditing({.OnChangeValue = [this] { MarkSetupChanged(true); },
                                        .OnSetValue = setValue,
                                        .OnRefused = [this](const std::string& message) { ShowProblems({message}); }});
}

void TMainForm::BuildTrayMenu(std::vector<std::string>& problems) {
    TrayPopupMenu.setDefaultAction(TrayPopupMenu.addAction("&Properties", this, &TMainForm::OpenClick));
    AddVumoTools(problems);
    TrayPopupMenu.addAction("&Help", this, ShowHelp);
    TrayPopupMenu.addAction("&About", this, &TMainForm::AboutClick);
    TrayPopupMenu.addAction("E&xit", this, FTerminate);

    VumoTrayIcon1.setContextMenu(&TrayPopupMenu);
    connect(&VumoTrayIcon1, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger) {
            OpenClick();
        }
    });
}

void TMainForm::AddVumoTools(std::vector<std::string>& problems) {
    const auto tools = LoadTools(AddingTo(problems));
    if (tools.empty()) {
        return;
    }
    auto* submenu = TrayPopupMenu.addMenu("VUMO Tools");
    for (const auto& tool : tools) {
        submenu->addAction(QString::fromStdString(tool.Name), this, [tool] { StartTool(tool); });
    }
}

void TMainForm::ApplyClick() {
    std::ignore = OfferToSave();
}

void TMainForm::CloseClick() {
    if (!SetupChanged || OfferToSave()) {
        HideOrTerminate();
    }
}

void TMainForm::CancelClick() {
    ComponentInspector1->CancelEdit();
    if (SetupChanged) {
        if (Confirm("Setup changed. Exit without saving?", QMessageBox::Cancel) != QMessageBox::Yes) {
            return;
        }
        LoadSetup();
    }
    HideOrTerminate();
}

void TMainForm::OpenClick() {
    showNormal();
    raise();
    activateWindow();
}

void TMainForm::AboutClick() {
    // The library is built and shipped with this program, so the two have one version.
    const auto version = QCoreApplication::applicationVersion();
    VumoTrayIcon1.showMessage(QString::fromUtf8(ApplicationTitle) + " version: " + version,
                              "VuWin32.dll version: " + version + "\nShows who uses the VUMO bus, and how it is doing.",
                              QSystemTrayIcon::Information, AboutMilliseconds);
}

void TMainForm::LoadSetup() {
    ShowProblems(LoadStoredSetup());
}

std::vector<std::string> TMainForm::LoadStoredSetup() {
    std::vector<std::string> problems;
    Setup = FStoredSetup = driver::TVumoSetup::LoadFromRegistry(AddingTo(problems));
    if (auto refused = StoredPortNameProblem(Setup)) {
        problems.push_back(*std::move(refused));
    }
    std::ranges::move(StoredNetSetupProblems(Setup), std::back_inserter(problems));
    ComponentInspector1->Update(SetupRows(Setup));
    return problems;
}

bool TMainForm::SaveSetup() {
    std::vector<std::string> problems;
    const bool saved = Setup.SaveInRegistry(AddingTo(problems));
    // Only now, or a library could load the old values. After a failure some values may still have changed.
    VumoApplicationsServer.RaiseReInitCounter();
    ShowProblems(problems);
    if (saved) {
        FStoredSetup = Setup;
        MarkSetupChanged(false);
    }
    return saved;
}

/// False when the edits are neither saved nor dropped, so that the window must stay.
bool TMainForm::OfferToSave() {
    if (!ComponentInspector1->CommitEdit()) {
        return false;
    }
    switch (Confirm("Setup changed. Save?", QMessageBox::No)) {
    case QMessageBox::Yes:
        return SaveSetup();
    case QMessageBox::No:
        LoadSetup();
        return true;
    default:
        // No answer: the program is ending while the question shows, and its end saves the edits as "E&xit" does.
        return false;
    }
}

void TMainForm::MarkSetupChanged(bool changed) {
    SetupChanged = changed;
    ApplyButton->setEnabled(changed);
}

bool TMainForm::CheckIconSetup() {
    const bool livesInTray = FHasNotificationArea && Setup.TrayIcon.Visible;
    VumoTrayIcon1.setVisible(livesInTray);
    setVisible(!livesInTray);
    return livesInTray;
}

void TMainForm::HideOrTerminate() {
    if (!CheckIconSetup()) {
        FTerminate();
    }
}

QMessageBox::StandardButton TMainForm::Confirm(const QString& question, QMessageBox::StandardButton refusal) {
    return QMessageBox::question(this, "Confirm", question, QMessageBox::Yes | refusal);
}

void TMainForm::ShowProblems(const std::vector<std::string>& problems) {
    if (problems.empty()) {
        return;
    }
    const auto text = QString::fromStdString(fmt::to_string(fmt::join(problems, "\n")));
    QMessageBox box(QMessageBox::Critical, windowTitle(), text, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace vumo::tray
