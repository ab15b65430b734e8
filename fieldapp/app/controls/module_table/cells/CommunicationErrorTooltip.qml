import QtQuick
import Vumo.Field

/// The content of the tooltip of a communication error.
Column {
    property alias title: heading.text
    property alias text: body.text

    width: 400
    padding: 4
    spacing: 4

    Row {
        spacing: 8

        Icon {
            name: "warning"
            size: 20
            color: Theme.surface
        }

        BoldText {
            id: heading

            color: Theme.surface
        }
    }

    StandardText {
        id: body

        width: parent.width - 8
        color: Theme.surface
        wrapMode: Text.Wrap
    }
}
