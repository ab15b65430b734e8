pragma ComponentBehavior: Bound

import QtQuick
import Vumo.Field

/// Shows what nothing else has handled, above everything but menus and tooltips.
Loader {
    id: root

    readonly property bool isOpen: errors.isOpen

    active: isOpen

    sourceComponent: Rectangle {
        id: barrier

        parent: root.Window.contentItem
        anchors.fill: parent
        z: Theme.errorDialogLayer
        color: "#8A000000"
        Keys.onEscapePressed: errors.close()
        Component.onCompleted: okButton.forceActiveFocus()

        InputBarrier {
            onClicked: errors.close()
        }

        BaseCard {
            objectName: "errorDialog"
            anchors.centerIn: parent
            width: Math.min(barrier.width - 80, 640)
            height: Math.min(barrier.height - 96, area.y + message.height + 72)

            InputBarrier {}

            MediumText {
                x: 24
                y: 24
                text: errors.title
                size: TextSize.large
            }

            ScrollArea {
                id: area

                x: 24
                y: 68
                width: parent.width - x - 8
                height: parent.height - y - 72
                contentHeight: message.height

                SelectableText {
                    id: message

                    width: area.width - 16
                    text: errors.text
                    wrapMode: TextEdit.Wrap
                    onTextChanged: area.scrollTo(0)
                }
            }

            StandardTextButton {
                id: okButton

                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 16
                text: "OK"
                onClicked: errors.close()
            }
        }
    }

    ErrorDialogModel {
        id: errors
    }
}
