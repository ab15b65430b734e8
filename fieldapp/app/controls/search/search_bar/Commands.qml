import QtQuick
import Vumo.Field

/// The commands that act on all modules at once.
Item {
    id: root

    required property bool disabled
    required property bool hasDamperWithoutWatchdog

    component Command: StandardTextButton {
        property alias tooltip: tip.text

        width: parent.width
        height: 24
        buttonSize: StandardTextButton.Small
        outlined: true

        CursorPositionTooltip {
            id: tip
        }
    }

    width: 156

    FatTitleText {
        x: 8
        y: 8
        title: "Commands"
        highlighted: true
        disabled: root.disabled
    }

    Column {
        anchors.bottom: parent.bottom
        width: root.width
        spacing: 6

        Command {
            text: filled ? "Starting..." : "Function test"
            tooltip: filled ? "Starting function test for all dampers" : "Start function test for all dampers"
            filled: commands.isStartingFunctionTest
            enabled: !root.disabled
            onClicked: commands.startFunctionTest()
        }

        Command {
            text: filled ? "Resetting..." : "Reset detectors…"
            tooltip: filled ? "Resetting all smoke detectors" : "Reset all smoke detectors"
            filled: commands.isResettingDetectors
            enabled: !root.disabled
            onClicked: commands.openResetDetectors()
        }

        Command {
            text: "Set watchdogs…"
            tooltip: commands.setWatchdogsTooltip
            enabled: commands.canSetWatchdogs
            onClicked: commands.openSetWatchdogs()

            Rectangle {
                objectName: "watchdogMark"
                x: -radius
                y: -radius
                width: 12
                height: 12
                visible: root.hasDamperWithoutWatchdog && commands.canSetWatchdogs
                radius: 6
                color: Theme.error
            }
        }
    }

    CommandsModel {
        id: commands
    }
}
