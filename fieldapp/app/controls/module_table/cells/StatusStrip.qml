import QtQuick
import Vumo.Field

/// One row's piece of the bar that runs down a status column. The bar is rounded where it starts and ends.
Item {
    id: root

    property bool startsBar: false
    property bool endsBar: false

    readonly property real radius: 25 / 3

    anchors.horizontalCenter: parent.horizontalCenter
    y: startsBar ? 2 : 0
    width: 20
    height: parent.height - y - (endsBar ? 2 : 0)
    // A rectangle rounds all its corners or none, so the two that should be square are cut off.
    clip: startsBar !== endsBar

    Rectangle {
        y: root.clip && root.endsBar ? -root.radius : 0
        width: root.width
        height: root.height + (root.clip ? root.radius : 0)
        radius: root.startsBar || root.endsBar ? root.radius : 0
        color: Qt.tint(Theme.surfaceContainer, Theme.fieldFill)
    }
}
