#include "editor/ui/tree/cell_delegate.hpp"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QToolTip>

#include "editor/ui/app/guarded.hpp"
#include "editor/ui/dialogs/boxes.hpp"
#include "editor/ui/tree/tree_context.hpp"
#include "editor/ui/tree/tree_view.hpp"

namespace vumo::editor {
namespace {

constexpr int CellPadding = 8;
constexpr int PlateRadius = 3;

void ApplyColor(TTextColor color, QPalette& palette) {
    switch (color) {
    case TTextColor::Blue:
        palette.setColor(QPalette::Text, Qt::blue);
        break;
    case TTextColor::Navy:
        palette.setColor(QPalette::Text, Qt::darkBlue);
        break;
    case TTextColor::Grey:
        palette.setColor(QPalette::Text, Qt::darkGray);
        break;
    case TTextColor::Highlight:
        palette.setColor(QPalette::Text, palette.color(QPalette::Highlight));
        break;
    // These two are only asked for on the selection's background.
    case TTextColor::Yellow:
        palette.setColor(QPalette::HighlightedText, Qt::yellow);
        break;
    case TTextColor::White:
        palette.setColor(QPalette::HighlightedText, Qt::white);
        break;
    case TTextColor::Default:
        break;
    }
}

/// The image on a plate, since many would vanish against the colour of the selection.
QIcon OnPlate(const QStyleOptionViewItem& option) {
    const qreal scale = option.widget ? option.widget->devicePixelRatio() : 1;
    QPixmap plate(option.decorationSize * scale);
    plate.setDevicePixelRatio(scale);
    plate.fill(Qt::transparent);
    QPainter painter(&plate);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(option.palette.base());
    const QRect area({}, option.decorationSize);
    painter.drawRoundedRect(area, PlateRadius, PlateRadius);
    option.icon.paint(&painter, area);
    painter.end();
    QIcon icon;
    icon.addPixmap(plate, QIcon::Selected);
    return icon;
}

QString CellHint(const TDNode& component, const QString& clippedText, THintMode mode) {
    QString hint = clippedText;
    const auto append = [&](const QString& separator, const QString& text) {
        hint += hint.isEmpty() || text.isEmpty() ? text : separator + text;
    };
    if (mode != THintMode::None) {
        append(" - ", component.GetHint());
        append(" - ", component.BaseHint);
    }
    if (mode == THintMode::Full) {
        append("\n", component.Help);
        append("\n", component.BaseHelp);
    }
    return hint;
}

} // namespace

void TPropertyEditLink::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Up && event->key() != Qt::Key_Down) {
        QLineEdit::keyPressEvent(event);
    } else if (!event->modifiers().testAnyFlags(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        QCoreApplication::postEvent(&FTree, event->clone());
    }
}

TCellDelegate::TCellDelegate(TDNodeVirtualStringTree& view) : QStyledItemDelegate(&view), FView(view) {}

void TCellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const TTreeRow& row = FView.RowAt(index);
    if (!row.Controller()) {
        return;
    }
    const bool selected = option->state.testFlag(QStyle::State_Selected);
    const bool selectedColumn = selected && index.column() == FView.currentIndex().column();
    TCellFont font;
    Guarded([&] { row.Controller()->ChangeFontSettings(index.column(), font, selected, selectedColumn); });
    option->font.setBold(font.Bold);
    option->font.setItalic(font.Italic || FView.IsCut(row));
    option->font.setUnderline(font.Underline);
    ApplyColor(font.Color, option->palette);
    if (selected && !option->icon.isNull()) {
        option->icon = OnPlate(*option);
    }
}

QSize TCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return {QStyledItemDelegate::sizeHint(option, index).width() + CellPadding,
            FView.NodeHeight(FView.RowAt(index).Component())};
}

QWidget* TCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    const TDNode* component = FView.RowAt(index).Component();
    if (component && !component->GetEnumerations(index.column()).isEmpty()) {
        return new TPropertyEditLink(parent, FView);
    }
    return new QLineEdit(parent);
}

void TCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    const QString text = static_cast<QLineEdit*>(editor)->text();
    if (text != index.data(Qt::EditRole)) {
        model->setData(index,
                       dynamic_cast<TPropertyEditLink*>(editor) ? text.left(TPropertyEditLink::MaxLength) : text);
    }
}

void TCellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    if (dynamic_cast<TPropertyEditLink*>(editor)) {
        editor->setGeometry(option.rect);
    } else {
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    }
}

bool TCellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView*, const QStyleOptionViewItem& option,
                              const QModelIndex& index) {
    const TDNode* component = index.isValid() ? FView.RowAt(index).Component() : nullptr;
    if (!component || event->type() != QEvent::ToolTip) {
        return false;
    }
    const bool clipped = QStyledItemDelegate::sizeHint(option, index).width() > option.rect.width();
    const QString hint = CellHint(*component, clipped ? index.data().toString() : QString(), FView.Context.HintMode());
    QToolTip::showText(event->globalPos(), PlainToolTip(hint), FView.viewport(), option.rect,
                       FView.Context.HintHidePause());
    return true;
}

} // namespace vumo::editor
