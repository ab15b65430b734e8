import QtQuick
import Vumo.Field

/// A group field, a colon and a station field. The owner keeps the numbers and judges them; -1 stands for none.
Row {
    id: root

    enum AutoFocus { None, GroupAddress, StationAddress }

    property alias groupAddress: group.selectedNumber
    property alias stationAddress: station.selectedNumber
    property alias disabledGroupAddresses: group.disabledNumbers
    /// Those of the group that is shown.
    property alias disabledStationAddresses: station.disabledNumbers
    /// A valid station moves the focus on to the next control.
    property alias advanceOnSubmit: station.advanceOnSubmit
    property bool large: false
    property int autoFocus: AddressPicker.None
    property bool hideInitialError: false
    /// False for a device whose group cannot be changed.
    property bool groupAddressEnabled: true

    readonly property alias groupField: group
    readonly property alias stationField: station

    /// The field has been left or submitted. The number may be wrong, and may be reported twice.
    signal groupAddressReported(int number)
    signal stationAddressReported(int number)
    /// In the station field, after its number has been reported.
    signal enterPressed

    // The tooltip belongs to this item, which stays enabled.
    Item {
        width: group.width
        height: group.height

        TypeableSingleNumberPicker {
            id: group

            objectName: "group"
            enabled: root.groupAddressEnabled
            numbers: offered.groups
            advanceOnSubmit: true
            // Enter moves on to the station, which is not yet typed.
            passesEnterOn: false
            large: root.large
            autofocus: root.autoFocus === AddressPicker.GroupAddress
            hideInitialError: root.hideInitialError
            onReported: number => root.groupAddressReported(number)
        }

        CursorPositionTooltip {
            text: root.groupAddressEnabled ? "" : "Address segment is not available for this device"
        }
    }

    BoldText {
        anchors.verticalCenter: parent.verticalCenter
        text: " : "
        size: root.large ? TextSize.massive : TextSize.medium
        color: enabled ? Theme.textOnSurface : Theme.disabled
    }

    TypeableSingleNumberPicker {
        id: station

        objectName: "station"
        numbers: offered.stations
        large: root.large
        autofocus: root.autoFocus === AddressPicker.StationAddress
        hideInitialError: root.hideInitialError
        onReported: number => root.stationAddressReported(number)
        onEnterPressed: root.enterPressed()
    }

    AddressPickerModel {
        id: offered
    }
}
