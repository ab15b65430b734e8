import QtQuick
import Vumo.Field

FormCard {
    id: root

    required property SearchBarModel bar

    title: "Search Options"
    padded: true
    disabled: bar.isBlocked

    Item {
        width: range.width
        height: 75

        AddressRangePicker {
            id: range

            enabled: !root.disabled
            startGroupAddress: root.bar.startGroupAddress
            startStationAddress: root.bar.startStationAddress
            endGroupAddress: root.bar.endGroupAddress
            endStationAddress: root.bar.endStationAddress
            onStartGroupAddressReported: number => root.bar.startGroupAddress = number
            onStartStationAddressReported: number => root.bar.startStationAddress = number
            onEndGroupAddressReported: number => root.bar.endGroupAddress = number
            onEndStationAddressReported: number => root.bar.endStationAddress = number
            onEnterPressed: root.bar.startSearch()
        }

        StandardText {
            y: range.height + 5
            text: root.bar.firstRangeError
            size: TextSize.small
            color: Theme.error
        }

        // Beside the card's title, because a message takes the whole line below the range.
        StandardTextButton {
            anchors.right: parent.right
            anchors.rightMargin: -24
            anchors.bottom: parent.top
            anchors.bottomMargin: 5
            text: "Reset"
            buttonSize: StandardTextButton.Small
            enabled: root.bar.canResetRange
            onClicked: root.bar.resetRange()

            CursorPositionTooltip {
                text: root.bar.canResetRange ? "Reset search range to default (include everything)" : ""
            }
        }
    }
}
