#include "tests/support/widgets.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QSettings>
#include <array>
#include <stdexcept>

#include "tests/support/temp_folder.hpp"

namespace vumo::test {

void start_qt() {
    static int count = 1;
    static std::array name = std::to_array("test");
    static std::array<char*, 2> arguments{name.data(), nullptr};
    if (QCoreApplication::instance() == nullptr) {
        // Qt keeps its own settings, such as a file dialog's history, in the folder that it finds first, for the whole
        // process. Each test's home is removed after it, and a later write would make it again and leave it behind, so
        // they get a folder that lasts as long as the process.
        static const TempFolder qt_settings;
        for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            QSettings::setPath(format, QSettings::UserScope, QString::fromStdString(qt_settings.path().string()));
        }
        // Never destroyed: Qt cannot be taken down once the process has begun to exit.
        new QApplication(count, arguments.data());
        QApplication::setQuitOnLastWindowClosed(false);
    }
}

void show_and_activate(QWidget& window) {
    window.show();
    const bool is_active = eventually_in_qt([&] {
        window.activateWindow();
        return window.isActiveWindow();
    });
    if (!is_active) {
        throw std::runtime_error("The window did not get the keyboard");
    }
}

MessageBoxes::MessageBoxes() {
    start_qt();
    QCoreApplication::instance()->installEventFilter(this);
}

void MessageBoxes::answer(QMessageBox::StandardButton button) {
    answers_.emplace_back([button](QMessageBox& box) {
        auto* pressed = box.button(button);
        pressed != nullptr ? pressed->click() : static_cast<void>(box.close());
    });
}

void MessageBoxes::end_program() {
    answers_.emplace_back([](QMessageBox&) { QCoreApplication::exit(); });
}

bool MessageBoxes::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (box == nullptr || event->type() != QEvent::Show || event->spontaneous()) {
        return false;
    }
    texts_.push_back(box->text().toStdString());
    std::function<void(QMessageBox&)> plan = [](QMessageBox& unplanned) { unplanned.close(); };
    if (!answers_.empty()) {
        plan = std::move(answers_.front());
        answers_.pop_front();
    }
    QMetaObject::invokeMethod(box, [box, plan = std::move(plan)] { plan(*box); }, Qt::QueuedConnection);
    return false;
}

} // namespace vumo::test
