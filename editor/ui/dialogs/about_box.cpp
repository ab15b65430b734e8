#include "editor/ui/dialogs/about_box.hpp"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

#include "editor/model/support/files.hpp"
#include "editor/ui/app/images.hpp"

namespace vumo::editor {

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner, Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::Dialog) {
    setWindowTitle("About...");

    auto* image = new QLabel;
    image->setPixmap(NamedImage("application").pixmap(72));
    auto* productName = new QLabel("VUMO Haze Editor");
    QFont large = font();
    large.setPointSize(16);
    large.setBold(true);
    productName->setFont(large);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setContentsMargins(20, 20, 20, 14);
    grid->setHorizontalSpacing(20);
    grid->addWidget(image, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(productName, 0, 1);
    grid->addWidget(new QLabel("Version " + GetFileVersionText()), 1, 1);
    grid->addWidget(new QLabel("Smoke and fire damper control for the VUMO bus.\nCopyright © VUMO"), 2, 1);
    grid->addWidget(buttons, 3, 0, 1, 2);
}

} // namespace vumo::editor
