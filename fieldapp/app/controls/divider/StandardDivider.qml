import QtQuick
import Vumo.Field

/// A hairline. Give it its length: a width, or a height when it is vertical.
Rectangle {
    implicitWidth: 1
    implicitHeight: 1
    color: Theme.textOnSurface
    // Half a pixel's worth of ink, on a whole pixel, so that it is equally strong wherever it falls.
    opacity: 0.5
}
