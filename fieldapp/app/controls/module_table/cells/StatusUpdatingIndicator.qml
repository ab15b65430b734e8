import QtQuick
import Vumo.Field

/// A dot that flashes each time the row's flags are read.
Item {
    id: root

    required property ModuleRowModel row

    Rectangle {
        anchors.right: parent.right
        anchors.rightMargin: 17
        anchors.verticalCenter: parent.verticalCenter
        width: 8
        height: 8
        visible: root.row.isStatusUpdating
        radius: 4
        color: Qt.alpha(Theme.primary, root.row.statusFlash.value)
        border.color: "#3DFFFFFF"
    }

    CursorPositionTooltip {
        text: root.row.isStatusUpdating ? "Continuously reading status, flashes when status is read." : ""
        waitDuration: 500
    }
}
