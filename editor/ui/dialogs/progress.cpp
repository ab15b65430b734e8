#include "editor/ui/dialogs/progress.hpp"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <cmath>

#include "editor/ui/app/editor_host.hpp"
#include "editor/ui/app/guarded.hpp"
#include "editor/ui/dialogs/boxes.hpp"

namespace vumo::editor {
namespace {

constexpr auto RunWorkEvent = static_cast<QEvent::Type>(34489);
constexpr int RepaintIntervalMs = 100;

} // namespace

TProgressForm::TProgressForm(const QString& caption, double total, const QString& labelCaption)
    : QDialog(MainWindow(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      ProgressBar1(new QProgressBar),
      Total(total) {
    setWindowTitle(caption);
    ProgressBar1->setValue(0);
    ProgressBar1->setMinimumWidth(360);
    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addWidget(PlainLabel(labelCaption));
    column->addWidget(ProgressBar1);
    FSinceRepaint.start();
}

void TProgressForm::WaitForFinish(std::function<void()> work) {
    CallMethod = std::move(work);
    QCoreApplication::postEvent(this, new QEvent(RunWorkEvent));
    exec();
}

void TProgressForm::SetProgress(double value) {
    FProgress = value;
    if (Total > 0) {
        ProgressBar1->setValue(static_cast<int>(std::lrint(ProgressBar1->maximum() * FProgress / Total)));
    }
    if (FSinceRepaint.hasExpired(RepaintIntervalMs)) {
        repaint();
        FSinceRepaint.restart();
    }
}

bool TProgressForm::event(QEvent* event) {
    if (event->type() != RunWorkEvent) {
        return QDialog::event(event);
    }
    Guarded(CallMethod);
    accept();
    return true;
}

} // namespace vumo::editor
