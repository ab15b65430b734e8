import QtQuick

/// The base of the animated drawings, each of which is a function of `time`. It plays from its start when it is created.
Item {
    id: root

    /// In milliseconds.
    required property int duration
    /// Otherwise the last frame stays.
    property bool loops: false
    property real time

    /// 0 until `from`, 1 from `to` on, and eased between them.
    function ramp(from: real, to: real): real {
        const linear = Math.max(0, Math.min(1, (time - from) / (to - from)));
        return linear * linear * (3 - 2 * linear);
    }

    /// Swings from 0 to 1 and back once in every period.
    function wave(period: real): real {
        return (1 - Math.cos(2 * Math.PI * time / period)) / 2;
    }

    function restart() {
        player.restart();
    }

    NumberAnimation on time {
        id: player

        loops: root.loops ? Animation.Infinite : 1
        from: 0
        to: root.duration
        duration: root.duration
    }
}
