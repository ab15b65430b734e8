pragma ComponentBehavior: Bound

import QtQuick
import Vumo.Field

/// The four edges and four corners by which the window is resized, unless it is maximised.
Item {
    id: root

    readonly property int thickness: 5

    visible: !frame.isMaximized

    WindowModel {
        id: frame
    }

    Repeater {
        model: [
            { edges: Qt.LeftEdge, cursor: Qt.SizeHorCursor },
            { edges: Qt.RightEdge, cursor: Qt.SizeHorCursor },
            { edges: Qt.TopEdge, cursor: Qt.SizeVerCursor },
            { edges: Qt.BottomEdge, cursor: Qt.SizeVerCursor },
            { edges: Qt.TopEdge | Qt.LeftEdge, cursor: Qt.SizeFDiagCursor },
            { edges: Qt.BottomEdge | Qt.RightEdge, cursor: Qt.SizeFDiagCursor },
            { edges: Qt.TopEdge | Qt.RightEdge, cursor: Qt.SizeBDiagCursor },
            { edges: Qt.BottomEdge | Qt.LeftEdge, cursor: Qt.SizeBDiagCursor }
        ]

        MouseArea {
            required property var modelData
            readonly property int edges: modelData.edges

            x: edges & Qt.RightEdge ? root.width - width : 0
            y: edges & Qt.BottomEdge ? root.height - height : 0
            width: edges & (Qt.LeftEdge | Qt.RightEdge) ? root.thickness : root.width
            height: edges & (Qt.TopEdge | Qt.BottomEdge) ? root.thickness : root.height
            cursorShape: modelData.cursor
            onPressed: frame.startResize(edges)
        }
    }
}
