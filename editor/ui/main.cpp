#include <QApplication>

#include "editor/ui/app/instance_control.hpp"
#include "editor/ui/app/main_form.hpp"
#include "editor/ui/dialogs/boxes.hpp"
#include "editor/ui/network/project_status.hpp"
#include "editor/ui/network/update_check.hpp"

int main(int argc, char** argv) {
    using namespace vumo::editor;

    const QApplication application(argc, argv);
    QApplication::setApplicationName("VUMO Haze Editor");
    try {
        TInstanceControl instance(QApplication::applicationFilePath());
        if (!instance.Admitted()) {
            ShowBox("The program is already running");
            instance.ActivateRunningInstance();
            return 0;
        }
        TMainForm form;
        instance.ActivateOnRequest(form);
        CheckForUpdate();
        form.Start(QApplication::arguments().value(1));
        const auto statusServer = StartStatusServer(form.Context);
        return QApplication::exec();
    } catch (const std::exception& error) {
        ShowExceptionReport(error);
        return 1;
    }
}
