#pragma once

#include <QQuickImageProvider>

namespace vumo::field {

/// Draws "image://icon/<colour>/<name>" from "assets/icons/<name>.svg". The colour is hexadecimal, without "#".
///
/// An icon's file is a stencil: what it paints white takes the colour, and what it paints black is cut out again.
class IconProvider final : public QQuickImageProvider {
public:
    IconProvider() : QQuickImageProvider(Image) {}

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

} // namespace vumo::field
