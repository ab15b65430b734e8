#include "fieldapp/app/styles/icon_provider.hpp"

#include <QPainter>
#include <QSvgRenderer>

namespace vumo::field {

QImage IconProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    QSvgRenderer drawing(":/Vumo/Field/assets/icons/" + id.section('/', 1) + ".svg");
    if (!drawing.isValid()) {
        return {};
    }
    *size = requestedSize.isEmpty() ? drawing.defaultSize() : requestedSize;

    QImage stencil(*size, QImage::Format_RGB32);
    stencil.fill(Qt::black);
    QPainter painter(&stencil);
    drawing.render(&painter);
    painter.end();

    QImage icon(*size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(QColor('#' + id.section('/', 0, 0)));
    icon.setAlphaChannel(stencil);
    return icon;
}

} // namespace vumo::field
