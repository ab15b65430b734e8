import QtQuick
import Vumo.Field

/// Covers its children with a notice while there is no bus.
BaseScreenOverlayWrapper {
    show: !navigation.isBusAvailable

    overlay: Column {
        spacing: 4

        StandardText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Connection to VUMO bus required"
            size: TextSize.massive
            color: Theme.primary
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter

            StandardText {
                anchors.verticalCenter: parent.verticalCenter
                text: "Go to "
            }

            Icon {
                name: "navigation/connect"
            }

            StandardText {
                anchors.verticalCenter: parent.verticalCenter
                text: " CONNECT to configure VUMO connection"
            }
        }
    }

    NavigationModel {
        id: navigation
    }
}
