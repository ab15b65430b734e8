pragma ComponentBehavior: Bound

import QtQuick

/// A soft shadow behind its parent. It is made of plain rectangles, which every renderer can draw.
Item {
    id: root

    /// Of the parent's corners.
    property real radius: 0
    /// How far the shadow reaches.
    property int blur: 3
    property real offset: 1
    /// Its opacity at the parent's edge.
    property real strength: 0.25

    anchors.fill: parent
    z: -1

    Repeater {
        model: root.blur

        Rectangle {
            required property int index
            readonly property int reach: index + 1

            x: -reach
            y: root.offset - reach
            width: root.width + 2 * reach
            height: root.height + 2 * reach
            radius: root.radius + reach
            color: "black"
            opacity: 2 * root.strength * (1 - index / root.blur) / (root.blur + 1)
        }
    }
}
