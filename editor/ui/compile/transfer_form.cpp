#include "editor/ui/compile/transfer_form.hpp"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>

#include "editor/model/support/files.hpp"
#include "editor/ui/dialogs/user_manual.hpp"

namespace vumo::editor {
namespace {

constexpr std::chrono::milliseconds TimeToAppear{500};

} // namespace

TTransferForm::TTransferForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint),
      Meter(new QProgressBar),
      AbortButton(new QPushButton("&Abort")) {
    setWindowModality(Qt::ApplicationModal);
    // Wide enough for the caption, which names the file.
    setFixedSize(340, 94);

    Meter->setValue(0);
    QPalette black = Meter->palette();
    black.setColor(QPalette::Highlight, Qt::black);
    Meter->setPalette(black);
    connect(AbortButton, &QPushButton::clicked, this, &TTransferForm::reject);

    auto* column = new QVBoxLayout(this);
    column->addWidget(Meter);
    column->addWidget(AbortButton, 0, Qt::AlignHCenter);
}

void TTransferForm::BeginTransfer(const QString& pathName) {
    setWindowTitle("Transferring " + ExtractFileName(pathName));
    show();
    // The next events are handled only when the meter moves, and until then an unpainted window would stay blank.
    const QDeadlineTimer deadline(TimeToAppear);
    while (!windowHandle()->isExposed() && !deadline.hasExpired()) {
        QThread::msleep(1);
        QCoreApplication::processEvents();
    }
    ShowProgress(0);
}

void TTransferForm::ShowProgress(int percent) {
    Meter->setValue(percent);
    QCoreApplication::processEvents();
}

void TTransferForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        OpenUserManual("Transferring_the_program_to_a_VUMO_module");
    } else {
        QDialog::keyPressEvent(event);
    }
}

} // namespace vumo::editor
