import QtQuick
import Vumo.Field

/// The card of a row's modal: its children, and a status line below them. It keeps the keyboard while it is open.
FocusScope {
    id: root

    default property alias controls: controls.data
    required property RowModalModel model
    property alias title: card.title

    implicitWidth: Math.max(266, card.implicitWidth)
    implicitHeight: card.implicitHeight
    Component.onCompleted: forceActiveFocus()
    onActiveFocusChanged: if (!activeFocus) keepFocus.restart()
    Keys.onEscapePressed: model.close()

    Timer {
        id: keepFocus

        interval: 0
        onTriggered: if (root.model.isShown()) root.forceActiveFocus()
    }

    OverlayCard {
        id: card

        anchors.fill: parent
        closable: true
        onCloseRequested: root.model.close()

        Column {
            spacing: 8

            Column {
                id: controls
            }

            Row {
                visible: root.model.statusKind !== RowModalModel.Idle
                spacing: 4

                StandardProgressIndicator {
                    y: 2
                    visible: root.model.statusKind === RowModalModel.Busy
                    size: 16
                    strokeWidth: 3
                }

                Icon {
                    y: 2
                    visible: root.model.statusKind === RowModalModel.Failure
                    name: "warning"
                    size: 16
                    color: Theme.error
                }

                StandardText {
                    objectName: "modalStatus"
                    text: root.model.statusText
                    color: {
                        if (root.model.statusKind === RowModalModel.Busy)
                            return Theme.textOnSurface;
                        return root.model.statusKind === RowModalModel.Warning ? Theme.warning : Theme.error;
                    }
                }
            }
        }
    }
}
