import QtQuick
import Vumo.Field

/// Opens and closes the bus connection.
Column {
    id: root

    width: 340
    spacing: 12

    ConnectionFormModel {
        id: form
    }

    SerialPortsModel {
        id: serialPorts
    }

    PingModel {
        id: ping
    }

    MediumText {
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Select Connection Type"
        size: TextSize.mediumMinus
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 24
        enabled: !form.isBusy

        ConnectionTypeButton {
            kind: "net"
            caption: "NET"
            isCurrent: form.isNet
            onClicked: form.isNet = true
        }

        ConnectionTypeButton {
            kind: "serial"
            caption: "SERIAL / USB"
            isCurrent: !form.isNet
            onClicked: form.isNet = false
        }
    }

    FormCard {
        width: root.width
        height: 111
        title: form.isNet ? "Net Configuration" : "SERIAL / USB CONFIGURATION"
        padded: true
        disabled: form.isBusy

        Row {
            spacing: 12
            visible: form.isNet
            enabled: !form.isBusy

            StandardTextField {
                width: form.showsPort ? 144 : 300
                label: "IP Address"
                text: form.ipAddress
                helpText: form.ipHelpText
                errorText: form.ipError
                suggestions: form.savedIpAddresses
                formatter: IpAddressFormatter {}
                onEdited: text => form.ipAddress = text
                onSubmitted: form.connectIfValid()
                onFocusLost: form.leaveIpField()
            }

            StandardTextField {
                width: 144
                visible: form.showsPort
                label: "Port"
                text: form.port
                errorText: form.portError
                onEdited: text => form.port = text
                onSubmitted: form.connectIfValid()
            }
        }

        Row {
            spacing: 12
            visible: !form.isNet
            enabled: !form.isBusy

            StandardDropdownButton {
                label: "Serial Port"
                entries: serialPorts.ports
                value: form.serialPort
                helpText: serialPorts.helpText
                onPicked: value => form.serialPort = value
            }

            StandardDropdownButton {
                label: "Baudrate"
                entries: form.baudrates
                value: form.baudrate
                helpText: "4800 is default"
                onPicked: value => form.baudrate = value
            }
        }
    }

    Row {
        x: 12
        spacing: 12

        StandardTextButton {
            objectName: "connectButton"
            width: 152
            text: form.buttonText
            outlined: true
            filled: form.buttonIsFilled
            enabled: form.buttonIsEnabled
            onClicked: form.pressButton()

            CursorPositionTooltip {
                text: form.buttonTooltip
            }
        }

        StandardTextButton {
            width: 152
            visible: form.isNet
            text: ping.buttonText
            outlined: true
            filled: ping.isPinging
            enabled: ping.buttonIsEnabled
            onClicked: ping.pressButton()

            CursorPositionTooltip {
                text: ping.buttonTooltip
            }
        }
    }

    PingOutput {
        width: root.width
        model: ping
    }
}
