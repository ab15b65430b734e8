pragma Singleton

import QtQuick

/// The colour roles. Each means the same everywhere.
QtObject {
    /// Hover, focus, emphasis and selection.
    readonly property color primary: "#98D801"
    /// Text on `primary` or on a filled control. (QML takes a name that begins with "on" for a handler.)
    readonly property color textOnPrimary: "#2F302F"
    /// Pressed.
    readonly property color primaryContainer: "#6D9B00"
    /// Links.
    readonly property color secondary: "#3D95D1"
    readonly property color secondaryContainer: "#2E709E"
    readonly property color error: "#FF6464"
    readonly property color textOnError: "#FFFFFF"
    readonly property color errorContainer: "#81383B"
    readonly property color warning: "#EFB531"
    readonly property color textOnWarning: "#2F302F"
    readonly property color surface: "#2F302F"
    /// Normal text and icons.
    readonly property color textOnSurface: "#D1D2D4"
    /// Raised elements.
    readonly property color surfaceContainer: "#424342"
    readonly property color card: "#424242"
    readonly property color fieldFill: "#1AFFFFFF"
    /// Labels and help lines of fields.
    readonly property color hint: "#99FFFFFF"
    readonly property color deEmphasised: "#A9A9A9"
    readonly property color disabled: "#757575"
    readonly property color textOnDisabled: "#414141"
    readonly property color selection: "#6698D801"

    // What lies over the layout, from the bottom up. Qt puts context menus between the last two.
    readonly property int modalLayer: 10
    readonly property int errorDialogLayer: 20
    readonly property int tooltipLayer: 2000000
}
