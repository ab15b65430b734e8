import QtQuick
import Vumo.Field

/// It has a model of its own, so that every opening starts with an empty form.
OverlayCard {
    title: "Set watchdog for all damper modules"
    closable: watchdog.face !== SetWatchdogModel.Progress
    contentWidth: 480
    contentHeight: 344
    onCloseRequested: watchdog.close()

    SetWatchdogModel {
        id: watchdog
    }

    Column {
        width: parent.width
        visible: watchdog.face === SetWatchdogModel.Form
        spacing: 6

        StandardText {
            text: "Set the communication watchdog on all damper modules on the bus."
            width: parent.width
            wrapMode: Text.Wrap
        }

        StandardText {
            text: "The purpose of the watchdog timeout is to put the module in fire state if no communication has been "
                + "detected by the module in the given time. This timeout must be longer than the cycle time for the bus."
            width: parent.width
            wrapMode: Text.Wrap
        }

        StandardText {
            text: "Note that this does not set watchdog timeouts for any I/O modules."
            width: parent.width
            wrapMode: Text.Wrap
            bottomPadding: 6
        }

        StandardTextField {
            width: 240
            label: "Watchdog time"
            helpText: "0 seconds to disable"
            suffixText: "seconds"
            text: watchdog.watchdogTime
            errorText: watchdog.error
            onEdited: text => watchdog.watchdogTime = text
            onFocusLost: watchdog.leaveField()
        }
    }

    Column {
        anchors.centerIn: parent
        visible: watchdog.face === SetWatchdogModel.Progress
        spacing: 12

        StandardProgressIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            progress: watchdog.progress
        }

        StandardText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: watchdog.progressText
        }
    }

    OutcomeMessage {
        readonly property bool succeeded: watchdog.outcome === SetWatchdogModel.Succeeded
        readonly property bool failed: watchdog.outcome === SetWatchdogModel.Failed

        visible: watchdog.face === SetWatchdogModel.Result
        icon: succeeded ? "checkCircle" : failed ? "crossCircle" : "warning"
        color: succeeded ? Theme.primary : failed ? Theme.error : Theme.warning
        text: watchdog.resultText
    }

    ModalButtons {
        visible: watchdog.face !== SetWatchdogModel.Progress

        StandardTextButton {
            text: "Close"
            onClicked: watchdog.close()
        }

        StandardTextButton {
            visible: watchdog.face === SetWatchdogModel.Form
            text: "Set watchdog"
            outlined: true
            enabled: watchdog.canSet
            onClicked: watchdog.setWatchdogs()
        }
    }
}
