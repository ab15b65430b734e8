pragma Singleton

import QtQml

/// Font sizes in logical pixels.
QtObject {
    readonly property real tiny: 9
    readonly property real subText: 11
    readonly property real small: 12.5
    readonly property real mediumMinus: 15
    readonly property real medium: 16
    readonly property real mediumPlus: 17.5
    readonly property real large: 20
    readonly property real massive: 30
}
