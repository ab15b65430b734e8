#include "editor/ui/log/error_frame.hpp"

#include <QBoxLayout>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>

#include "editor/model/context/context.hpp"
#include "editor/ui/app/editor_host.hpp"
#include "editor/ui/app/guarded.hpp"
#include "editor/ui/app/images.hpp"
#include "editor/ui/dialogs/user_manual.hpp"
#include "editor/ui/log/log_forms.hpp"

namespace vumo::editor {
namespace {

QIcon TypeImage(TLogType type) {
    static constexpr const char* names[] = {nullptr, "log_info", "log_warning", "log_error", "log_system_error"};
    return type == ltNone ? QIcon() : NamedImage(names[type]);
}

TDNode* ComponentOf(const TLogItem& item) {
    const TDNode* root = CurrentContext() ? CurrentContext()->GetSystemRoot() : nullptr;
    return root && !item.ID.isEmpty() ? root->FindByID(item.ID) : nullptr;
}

} // namespace

TFrame1::TFrame1(QWidget* parent) : QWidget(parent), VT(new QListWidget) {
    auto* filters = new QHBoxLayout;
    filters->addWidget(AddFilterBox(ltError, "Errors"));
    filters->addWidget(AddFilterBox(ltWarning, "Warnings"));
    filters->addWidget(AddFilterBox(ltInfo, "Information"));
    filters->addStretch();

    VT->setToolTip("Right-click message for more information");
    VT->setSpacing(1);
    VT->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(VT, &QListWidget::itemSelectionChanged, this, &TFrame1::SelectComponent);
    connect(VT, &QListWidget::clicked, this, &TFrame1::SelectComponent);
    connect(VT, &QListWidget::customContextMenuRequested, this, &TFrame1::ShowMenu);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->addLayout(filters);
    column->addWidget(VT);
    LogChanged(true);
}

QCheckBox* TFrame1::AddFilterBox(TLogType type, const QString& caption) {
    auto* box = new QCheckBox(caption);
    connect(box, &QCheckBox::clicked, this, [type](bool checked) {
        const TLogTypes filter = ErrorLog().GetFilter();
        ErrorLog().SetFilter(checked ? filter + TLogTypes{type} : filter - TLogTypes{type});
    });
    FFilterBoxes.emplace_back(type, box);
    return box;
}

void TFrame1::LogChanged(bool reinit) {
    if (reinit) {
        VT->clear();
    }
    while (const TLogItem* item = ErrorLog().GetFiltered(VT->count())) {
        VT->addItem(new QListWidgetItem(TypeImage(item->LogType), item->Text()));
    }
    for (const auto& [type, box] : FFilterBoxes) {
        box->setChecked(ErrorLog().GetFilter().Contains(type));
    }
}

const TLogItem* TFrame1::SelectedItem() const {
    const auto selected = VT->selectedItems();
    return selected.size() == 1 ? ErrorLog().GetFiltered(VT->row(selected.front())) : nullptr;
}

void TFrame1::SelectComponent() const {
    const TLogItem* item = SelectedItem();
    if (TDNode* component = item ? ComponentOf(*item) : nullptr) {
        Guarded([&] { CurrentContext()->FocusedViewSelectComponent(*component); });
    }
}

void TFrame1::ShowMenu(const QPoint& position) {
    if (!SelectedItem()) {
        return;
    }
    const TLogItem item = *SelectedItem();
    QMenu menu(this);
    if (item.AbnormalMessage()) {
        menu.addAction("Error Report", [&] { (new TLogDetailsForm(window(), item, ComponentOf(item)))->show(); });
    }
    menu.addAction("Help on " + item.MsgID(), [&] { OpenUserManual(item.MsgID()); });
    menu.exec(VT->viewport()->mapToGlobal(position));
}

} // namespace vumo::editor
