import QtQuick

/// Fills its parent, and keeps clicks, hover and the wheel from whatever lies beneath.
MouseArea {
    anchors.fill: parent
    acceptedButtons: Qt.AllButtons
    hoverEnabled: true
    cursorShape: Qt.ArrowCursor
    onWheel: wheel => wheel.accepted = true
}
