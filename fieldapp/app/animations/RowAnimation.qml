import QtQuick
import Vumo.Field

/// An animation for the start of a table's row. Its children draw on 24 by 24 units, whatever its size.
Timeline {
    id: root

    default property alias drawing: sheet.data

    implicitWidth: 24
    implicitHeight: 24

    Item {
        id: sheet

        anchors.centerIn: parent
        width: 24
        height: 24
        scale: Math.min(root.width, root.height) / width
    }
}
