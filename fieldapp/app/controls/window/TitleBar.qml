import QtQuick
import Vumo.Field

Item {
    component CaptionButton: Pressable {
        id: button

        required property string icon
        property color highlight: Theme.fieldFill

        objectName: icon
        width: 46
        height: 32
        activeFocusOnTab: false

        Rectangle {
            anchors.fill: parent
            visible: button.hovered
            color: button.highlight
            opacity: button.pressed ? 0.7 : 1
        }

        Icon {
            anchors.centerIn: parent
            name: button.icon
            size: 16
            color: button.hovered ? "white" : Theme.textOnSurface
        }
    }

    implicitHeight: 32

    WindowModel {
        id: frame
    }

    WindowDragArea {
        objectName: "titleArea"
        width: buttons.x
        height: parent.height

        StandardText {
            id: title

            anchors.verticalCenter: parent.verticalCenter
            x: 16
            text: frame.title
            color: Theme.primary
        }

        StandardText {
            objectName: "windowNotice"
            anchors.verticalCenter: parent.verticalCenter
            x: title.text ? title.x + title.width + 24 : 16
            width: parent.width - x - 16
            text: frame.notice
            color: Theme.warning
            elide: Text.ElideRight
        }
    }

    Row {
        id: buttons

        anchors.right: parent.right

        CaptionButton {
            icon: "window/minimize"
            Accessible.name: "Minimize"
            onClicked: frame.minimize()
        }

        CaptionButton {
            icon: frame.isMaximized ? "window/restore" : "window/maximize"
            Accessible.name: frame.isMaximized ? "Restore" : "Maximize"
            onClicked: frame.toggleMaximized()
        }

        CaptionButton {
            icon: "window/close"
            highlight: "#C42B1C"
            Accessible.name: "Close"
            onClicked: frame.close()
        }
    }
}
