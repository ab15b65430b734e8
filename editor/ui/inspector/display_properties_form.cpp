#include "editor/ui/inspector/display_properties_form.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "editor/model/tree/node.hpp"

namespace vumo::editor {

TDisplayPropertiesForm::TDisplayPropertiesForm(QWidget* owner, const TDNode& component) : QDialog(owner) {
    setWindowTitle("Display Properties");
    resize(762, 496);

    QStringList lines = component.ListProperties();
    lines.sort(Qt::CaseInsensitive);
    lines.prepend("(Sort)\tProperty\tCategory\tDescription");
    const QString text = lines.join(u'\n');
    QGuiApplication::clipboard()->setText(text);

    auto* memo = new QPlainTextEdit(text);
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    (new QVBoxLayout(this))->addWidget(memo);
}

} // namespace vumo::editor
