import QtQuick
import Vumo.Field

/// Dragging it moves the window; a double click maximises or restores it.
Item {
    WindowModel {
        id: frame
    }

    DragHandler {
        target: null
        onActiveChanged: if (active) frame.startMove()
    }

    TapHandler {
        onDoubleTapped: frame.toggleMaximized()
    }
}
