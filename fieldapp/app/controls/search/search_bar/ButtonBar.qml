import QtQuick
import Vumo.Field

/// The button that starts and stops the search, and the strip that folds the cards above it.
Item {
    id: root

    required property SearchBarModel bar

    implicitHeight: 28

    StandardTextButton {
        id: submit

        objectName: "searchButton"
        width: 120
        height: root.height
        text: root.bar.isSearching ? "Stop" : "Search"
        outlined: true
        filled: root.bar.isSearching
        enabled: root.bar.isSearching || root.bar.canSearch
        onClicked: root.bar.isSearching ? root.bar.stopSearch() : root.bar.startSearch()

        CursorPositionTooltip {
            text: root.bar.rangeErrors
        }
    }

    Pressable {
        id: strip

        objectName: "foldStrip"
        x: submit.width + 8
        width: root.width - x
        height: root.height
        Accessible.name: caption.text
        onClicked: root.bar.isMinimized = !root.bar.isMinimized

        Rectangle {
            x: 8
            y: 27
            width: strip.width - 2 * x
            height: 1
            color: Theme.textOnSurface
        }

        StandardText {
            id: caption

            anchors.right: arrow.left
            anchors.verticalCenter: arrow.verticalCenter
            text: root.bar.isMinimized ? "Show" : "Hide"
        }

        Icon {
            id: arrow

            anchors.right: parent.right
            anchors.rightMargin: 8
            y: 2
            name: root.bar.isMinimized ? "arrowDown" : "arrowUp"
            color: strip.highlighted ? Theme.primary : Theme.textOnSurface
        }

        // Only chooses the cursor: the strip folds also while the bus is busy.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.NoButton
            cursorShape: root.bar.isBlocked ? Qt.ArrowCursor : Qt.PointingHandCursor
        }
    }
}
