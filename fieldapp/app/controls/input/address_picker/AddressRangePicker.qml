import QtQuick
import Vumo.Field

/// A start address and an end address that cannot lie before it. The owner keeps the numbers; -1 stands for none.
Row {
    id: root

    property alias startGroupAddress: start.groupAddress
    property alias startStationAddress: start.stationAddress
    property alias endGroupAddress: end.groupAddress
    property alias endStationAddress: end.stationAddress

    signal startGroupAddressReported(int number)
    signal startStationAddressReported(int number)
    signal endGroupAddressReported(int number)
    signal endStationAddressReported(int number)
    /// In the last field, after its number has been reported.
    signal enterPressed

    readonly property color textColor: enabled ? Theme.textOnSurface : Theme.disabled

    Column {
        StandardText {
            text: "Start Address"
            size: TextSize.tiny
            color: root.textColor
        }

        AddressPicker {
            id: start

            objectName: "startAddress"
            advanceOnSubmit: true
            onGroupAddressReported: number => root.startGroupAddressReported(number)
            onStationAddressReported: number => root.startStationAddressReported(number)
        }
    }

    BoldText {
        y: start.y + (start.height - height) / 2
        text: "  -  "
        color: root.textColor
    }

    Column {
        StandardText {
            text: "End Address"
            size: TextSize.tiny
            color: root.textColor
        }

        AddressPicker {
            id: end

            readonly property var earlierGroups: limits.groupsBefore(start.groupAddress)
            readonly property var earlierStations: limits.stationsBefore(start.groupAddress, start.stationAddress, groupAddress)

            objectName: "endAddress"
            disabledGroupAddresses: earlierGroups
            disabledStationAddresses: earlierStations
            onGroupAddressReported: number => root.endGroupAddressReported(number)
            onStationAddressReported: number => root.endStationAddressReported(number)
            onEnterPressed: root.enterPressed()
        }
    }

    AddressPickerModel {
        id: limits
    }
}
