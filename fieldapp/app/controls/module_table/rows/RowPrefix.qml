import QtQuick
import Vumo.Field

/// The picture before a row: its window is open, it blinks, or it is being tested.
Item {
    id: root

    required property ModuleRowModel row

    readonly property bool showsDff: row.prefixPicture === "dff"
    readonly property string animation: row.prefixPicture === "dff" ? "" : row.prefixPicture

    component Picture: Image {
        required property string name

        source: visible ? `qrc:/Vumo/Field/assets/module_table/${name}.svg` : ""
        sourceSize.width: width
        sourceSize.height: height
    }

    objectName: "prefix/" + row.prefixPicture
    visible: row.prefixPicture !== ""

    // An animation is made anew each time it is shown, and so plays from its start.
    Loader {
        id: picture

        width: root.height
        height: root.height
        source: root.animation === "" ? "" : Qt.resolvedUrl(`../../../animations/${root.animation}Animation.qml`)
    }

    Picture {
        anchors.fill: picture
        visible: root.showsDff
        name: "dff"
    }

    Picture {
        anchors.fill: picture
        visible: root.row.canCancelPrefix && tooltip.hovered
        name: "cancel_overlay"
    }

    MouseArea {
        anchors.fill: parent
        visible: root.row.canCancelPrefix
        cursorShape: Qt.PointingHandCursor
        onClicked: root.row.cancelPrefix()
    }

    CursorPositionTooltip {
        id: tooltip

        text: root.row.prefixTooltip
    }
}
