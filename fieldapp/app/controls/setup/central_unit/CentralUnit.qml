pragma ComponentBehavior: Bound

import QtQuick
import Vumo.Field

/// Whether a central unit is connected, and all that is known of it. Give it the width that it may take.
Column {
    id: root

    /// Lines the card up with the text after the dot.
    property bool indentContent: false

    readonly property int indent: indentContent ? 18 : 0

    spacing: 12

    CentralUnitModel {
        id: unit
    }

    StandardText {
        leftPadding: 18
        text: unit.statusText
        family: unit.isConnected ? "65Medium" : "45Light"
        italic: !unit.isConnected
        size: TextSize.mediumMinus

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            x: 2
            width: 10
            height: 10
            radius: 5
            color: !unit.isConnected ? "#3DFFFFFF" : unit.isBusLent || unit.nothingAnswers ? Theme.warning : Theme.primary
        }
    }

    StandardText {
        x: 24
        visible: unit.isReading
        text: "Reading central unit information..."
        italic: true
        size: TextSize.mediumMinus
    }

    Loader {
        x: root.indent
        active: unit.showsCard
        visible: active

        sourceComponent: Column {
            spacing: 4

            CentralUnitCard {
                model: unit
                maxWidth: root.width - root.indent
            }

            StandardText {
                width: Math.min(542, root.width - root.indent)
                visible: text !== ""
                text: unit.notice
                wrapMode: Text.Wrap
            }
        }
    }
}
