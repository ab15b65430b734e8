pragma ComponentBehavior: Bound

import QtQuick
import Vumo.Field

/// The list of a drop-down or of a text field's suggestions. A longer list ends in a cut row, to show that it scrolls.
OverlayCard {
    id: root

    required property var labels
    /// The row that the keyboard is on.
    property int currentIndex: -1
    property real maxRows: 5.5

    signal picked(int index)

    readonly property int rowHeight: 43

    function revealCurrent() {
        if (currentIndex >= 0)
            area.scrollTo((currentIndex + 0.5) * rowHeight - area.height / 2);
    }

    objectName: "optionList"
    padding: 2
    contentWidth: 160
    contentHeight: rowHeight * Math.min(rows.count, maxRows)
    onCurrentIndexChanged: revealCurrent()
    Component.onCompleted: revealCurrent()

    ScrollArea {
        id: area

        anchors.fill: parent
        contentHeight: root.rowHeight * rows.count

        Repeater {
            id: rows

            model: root.labels

            Pressable {
                id: row

                required property int index
                required property var modelData

                y: index * root.rowHeight
                width: area.width
                height: root.rowHeight
                activeFocusOnTab: false
                onClicked: root.picked(index)

                Rectangle {
                    anchors.fill: parent
                    visible: row.hovered || row.index === root.currentIndex
                    radius: 6
                    color: Theme.fieldFill
                }

                StandardText {
                    anchors.fill: parent
                    anchors.margins: 12
                    verticalAlignment: Text.AlignVCenter
                    text: String(row.modelData)
                    color: row.stateColor
                    elide: Text.ElideLeft
                }
            }
        }
    }
}
