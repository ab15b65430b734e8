import QtQuick
import Vumo.Field

/// The address that the next module gets.
FormCard {
    id: root

    required property SeqAddrModel model

    component StepButton: StandardTextButton {
        id: button

        required property string tooltip

        anchors.bottom: parent.bottom
        width: 60
        buttonSize: StandardTextButton.Small
        outlined: true
        Accessible.name: tooltip

        CursorPositionTooltip {
            text: button.tooltip
        }
    }

    width: 186
    height: 129
    title: "Address"
    padded: true
    disabled: model.isLocked

    AddressPicker {
        readonly property string address: `${root.model.groupAddress}:${root.model.stationAddress}`

        anchors.horizontalCenter: parent.horizontalCenter
        y: -4
        large: true
        enabled: !root.model.isLocked
        groupAddress: root.model.groupAddress
        stationAddress: root.model.stationAddress
        disabledGroupAddresses: root.model.disabledGroups
        disabledStationAddresses: root.model.disabledStations
        onGroupAddressReported: number => root.model.groupAddress = number
        onStationAddressReported: number => root.model.stationAddress = number

        // A refused number gives way as soon as either part of the address changes.
        onAddressChanged: {
            groupField.revert();
            stationField.revert();
        }
    }

    StepButton {
        anchors.left: parent.left
        text: "⮜"
        tooltip: "Previous address"
        enabled: !root.model.isLocked && root.model.hasPrevious
        onClicked: root.model.goToPrevious()
    }

    StepButton {
        anchors.right: parent.right
        text: "⮞"
        tooltip: "Next address"
        enabled: !root.model.isLocked && root.model.hasNext
        onClicked: root.model.goToNext()
    }
}
