import QtQuick

/// The row of buttons in the bottom right corner of a modal card.
Row {
    anchors.right: parent.right
    anchors.bottom: parent.bottom
    spacing: 12
}
