import QtQuick
import Vumo.Field

/// A ring that shows a fraction, or spins without one.
Item {
    id: root

    /// From 0 to 1; negative for none.
    property real progress: -1
    property real size: 75
    property real strokeWidth: 10
    property color trackColor: Theme.surfaceContainer

    readonly property bool spins: progress < 0
    readonly property real sweep: spins ? 0.3 : progress

    implicitWidth: size
    implicitHeight: size
    onSweepChanged: ring.requestPaint()
    onSpinsChanged: ring.rotation = 0

    Canvas {
        id: ring

        function strokeArc(fraction: real, colour: color) {
            const pen = getContext("2d");
            const top = -Math.PI / 2;
            pen.beginPath();
            pen.arc(width / 2, height / 2, (width - root.strokeWidth) / 2, top, top + 2 * Math.PI * fraction);
            pen.lineWidth = root.strokeWidth;
            pen.strokeStyle = colour;
            pen.stroke();
        }

        anchors.fill: parent
        antialiasing: true
        onPaint: {
            getContext("2d").reset();
            strokeArc(1, root.trackColor);
            strokeArc(root.sweep, Theme.primary);
        }

        NumberAnimation on rotation {
            running: root.spins && root.visible
            loops: Animation.Infinite
            from: 0
            to: 360
            duration: 1100
        }
    }

    BoldText {
        anchors.centerIn: parent
        visible: !root.spins
        text: `${(root.progress * 100).toFixed(1)}%`
        size: TextSize.small
    }
}
