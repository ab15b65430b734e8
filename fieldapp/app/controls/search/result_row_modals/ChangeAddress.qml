import QtQuick
import Vumo.Field

RowModalCard {
    id: root

    required property ModuleTableModel table

    objectName: "changeAddress"
    title: "Change Address"
    model: ChangeAddressModel {
        id: change

        table: root.table
    }
    // The fields pass Enter on once they have reported their number.
    Keys.onReturnPressed: change.submit()
    Keys.onEnterPressed: change.submit()

    Row {
        spacing: 12

        AddressPicker {
            id: picker

            enabled: !change.isBusy
            groupAddress: change.newGroupAddress
            stationAddress: change.newStationAddress
            disabledStationAddresses: change.disabledStationAddresses
            advanceOnSubmit: true
            hideInitialError: true
            groupAddressEnabled: change.groupAddressEnabled
            autoFocus: change.groupAddressEnabled ? AddressPicker.GroupAddress : AddressPicker.StationAddress
            onGroupAddressReported: number => change.newGroupAddress = number
            onStationAddressReported: number => change.newStationAddress = number
        }

        // Takes the focus for the button, which becomes enabled only by the station field being left.
        FocusScope {
            anchors.verticalCenter: parent.verticalCenter
            width: apply.width
            height: apply.height
            activeFocusOnTab: true
            Keys.onTabPressed: (change.groupAddressEnabled ? picker.groupField : picker.stationField).input.forceActiveFocus()

            StandardTextButton {
                id: apply

                text: "Apply"
                outlined: true
                enabled: change.canApply
                focus: true
                activeFocusOnTab: false
                onClicked: change.submit()
            }
        }
    }
}
