import QtQuick
import Vumo.Field

/// The X in the top right corner of its parent.
StandardIconButton {
    objectName: "closeModal"
    anchors.top: parent.top
    anchors.right: parent.right
    anchors.margins: 6
    icon: "close"
    activeFocusOnTab: false
    focusWhilePressed: false
    Accessible.name: "Close"
}
