import QtQuick
import Vumo.Field

/// The whole content of the window.
Item {
    id: root

    Item {
        anchors.fill: parent
        enabled: !errorDialog.isOpen

        TitleBar {
            id: titleBar

            x: sideBar.collapsedWidth
            width: root.width - x
        }

        MainAreaNavigator {
            anchors.left: titleBar.left
            anchors.right: titleBar.right
            anchors.top: titleBar.bottom
            anchors.bottom: infoBar.top
            anchors.leftMargin: 12
            anchors.rightMargin: 12
        }

        SideBar {
            id: sideBar

            height: infoBar.y
        }

        InfoBar {
            id: infoBar

            anchors.bottom: parent.bottom
            width: root.width
        }
    }

    ResizeBorder {
        anchors.fill: parent
    }

    ErrorDialog {
        id: errorDialog
    }
}
