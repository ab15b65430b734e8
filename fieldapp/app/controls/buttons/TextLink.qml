import QtQuick
import Vumo.Field

/// An underlined text that acts on a click.
Pressable {
    id: root

    property alias text: caption.text
    property alias family: caption.family
    property alias size: caption.size
    property alias color: caption.color

    implicitWidth: caption.implicitWidth
    implicitHeight: caption.implicitHeight
    restingColor: Theme.secondary
    Accessible.role: Accessible.Link
    Accessible.name: text

    StandardText {
        id: caption

        underline: true
        color: root.stateColor
    }
}
