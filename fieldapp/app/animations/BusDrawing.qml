import QtQuick
import Vumo.Field

/// The stage of the addressing animations: a length of bus, for three `ModuleDrawing`s.
Timeline {
    id: root

    /// The light of a module that waits for an address. Every duration is a multiple of its period.
    readonly property real blink: wave(duration / Math.round(duration / 800))
    /// How much of the bus, from the left, carries the offer of an address.
    property real reach: 1

    implicitWidth: 312
    implicitHeight: 129
    clip: true

    Rectangle {
        y: 110
        width: root.width
        height: 3
        color: Theme.disabled

        Rectangle {
            width: root.reach * root.width
            height: parent.height
            color: Theme.primary
        }
    }
}
