import QtQuick
import Vumo.Field

Column {
    component Gap: Item {
        width: 1
        height: 24
    }

    component Toggle: SettingRow {
        id: row

        property bool checked

        signal toggled(bool value)

        StandardSwitch {
            objectName: `switch/${row.label}`
            checked: row.checked
            Accessible.name: row.label
            onToggled: value => row.toggled(value)
        }
    }

    component OpenButton: StandardTextButton {
        text: "Open"
        buttonSize: StandardTextButton.Small
        outlined: true
    }

    width: 512
    bottomPadding: 12

    SettingsModel {
        id: settings
    }

    FatTitleText {
        title: "Connect"
    }

    Toggle {
        label: "Enable custom VUMO net ports"
        tooltip: "Allows connection to central units on ports other than 1024"
        checked: settings.vumoNetPortEnabled
        onToggled: value => settings.vumoNetPortEnabled = value
    }

    Gap {}

    FatTitleText {
        title: "Search"
    }

    Toggle {
        label: "Automatically minimize search options"
        tooltip: "Search options gets closed when showing many search results"
        checked: settings.autoMinimizeSearchBar
        onToggled: value => settings.autoMinimizeSearchBar = value
    }

    SettingRow {
        label: "Add DFF file to VUMO Field Manager"
        tooltip: "Make status / advanced settings available for more modules by including a DFF file manually"

        OpenButton {
            objectName: "openAddDff"
            enabled: settings.canAddDff
            onClicked: settings.openAddDff()
        }
    }

    Column {
        width: parent.width
        visible: settings.betaAllowed

        Gap {}

        FatTitleText {
            title: "Experimental"
        }

        Toggle {
            label: "Enable beta releases"
            checked: settings.betaEnabled
            onToggled: value => settings.betaEnabled = value
        }
    }

    Gap {}

    Row {
        spacing: 12

        FatTitleText {
            anchors.verticalCenter: parent.verticalCenter
            title: "Advanced (not recommended)"
        }

        StandardIconButton {
            objectName: "expandAdvanced"
            icon: settings.advancedIsOpen ? "arrowUp" : "arrowDown"
            Accessible.name: "Advanced"
            onClicked: settings.advancedIsOpen = !settings.advancedIsOpen
        }
    }

    Column {
        width: parent.width
        visible: settings.advancedIsOpen

        Toggle {
            label: "Enable legacy addresses 01:XX-60:XX"
            tooltip: "Not recommended, 01:XX-60:XX cannot be used in smoke control systems"
            checked: settings.allGroupsEnabled
            onToggled: value => settings.allGroupsEnabled = value
        }

        SettingRow {
            label: "Write CFG file to vumo unit"
            tooltip: "Used to reset VU:KORVEN smoke configuration to default.\n"
                     + "Only use this feature if you know what you are doing."

            OpenButton {
                objectName: "openUploadCfg"
                enabled: settings.canUploadCfg
                onClicked: settings.openUploadCfg()
            }
        }
    }

    Gap {
        height: 36
    }

    StandardTextButton {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 200
        text: "Reset all"
        outlined: true
        enabled: settings.canReset
        onClicked: settings.resetAll()

        CursorPositionTooltip {
            text: settings.resetTooltip
        }
    }
}
