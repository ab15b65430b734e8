import QtQuick
import Vumo.Field

/// Dragging it moves the window; a double click maximises or restores it.
MouseArea {
    property point pressPoint
    /// One press starts one move at most. (A DragHandler starts another whenever the pointer comes back.)
    property bool canStartMove: false

    onPressed: mouse => {
        pressPoint = Qt.point(mouse.x, mouse.y);
        canStartMove = true;
    }
    onPositionChanged: mouse => {
        if (canStartMove && Math.hypot(mouse.x - pressPoint.x, mouse.y - pressPoint.y) > 4) {
            canStartMove = false;
            frame.startMove();
        }
    }
    onDoubleClicked: {
        canStartMove = false;
        frame.toggleMaximized();
    }

    WindowModel {
        id: frame
    }
}
