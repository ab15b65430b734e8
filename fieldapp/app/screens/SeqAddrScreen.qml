pragma ComponentBehavior: Bound

import QtQuick
import Vumo.Field

/// Gives modules their addresses, one after another.
Item {
    ConnectionRequiredWrapper {
        SeqAddrModel {
            id: addressing
        }

        SeqAddrResultsModel {
            id: results
        }

        SeqAddrCard {
            id: card

            model: addressing
        }

        StandardTextButton {
            objectName: "seqAddrButton"
            anchors.horizontalCenter: card.horizontalCenter
            y: card.height + 12
            width: 162
            text: addressing.buttonText
            outlined: true
            enabled: addressing.buttonIsEnabled
            onClicked: addressing.pressButton()

            CursorPositionTooltip {
                text: addressing.buttonTooltip
            }
        }

        SeqAddrInfo {
            id: info

            x: card.width + 12
        }

        Loader {
            anchors.fill: parent
            anchors.topMargin: info.height + 12
            active: addressing.showsTable

            sourceComponent: ModuleTable {
                table: results
            }
        }
    }
}
