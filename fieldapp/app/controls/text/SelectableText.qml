pragma ComponentBehavior: Bound

import QtQuick
import Vumo.Field

/// A `StandardText` that can be selected and copied.
TextEdit {
    id: root

    property string family: "45Light"
    property real size: TextSize.medium

    font: Fonts.get(family, size)
    color: Theme.textOnSurface
    selectionColor: Theme.selection
    selectedTextColor: color
    textFormat: TextEdit.PlainText
    readOnly: true
    selectByMouse: true
    persistentSelection: menu.active

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        cursorShape: Qt.IBeamCursor
        onClicked: menu.active = true
    }

    Loader {
        id: menu

        active: false

        sourceComponent: ContextMenu {
            Component.onCompleted: popup()
            onClosed: menu.active = false

            ContextMenuButton {
                text: "Copy"
                enabled: root.selectedText !== ""
                onTriggered: root.copy()
            }

            ContextMenuButton {
                text: "Select all"
                onTriggered: {
                    root.forceActiveFocus();
                    root.selectAll();
                }
            }
        }
    }
}
