import QtQuick
import Vumo.Field

/// What all clickable controls share: the pointer, Tab, Enter and Space, and the four states. It draws nothing.
Item {
    id: root

    readonly property bool hovered: enabled && hover.hovered
    readonly property bool pressed: enabled && mouse.containsPress
    /// The keyboard's focus looks like hovering.
    readonly property bool highlighted: hovered || (enabled && activeFocus)

    /// The control holds the keyboard from touching down until lifting or cancelling, so that a field beside it is
    /// left, and commits or judges its text, before the control acts.
    property bool focusWhilePressed: false

    /// The colour of the resting state, and of the state that the control is in.
    property color restingColor: Theme.textOnSurface
    readonly property color stateColor: {
        if (!enabled)
            return Theme.disabled;
        if (pressed)
            return Theme.primaryContainer;
        return highlighted ? Theme.primary : restingColor;
    }

    signal clicked

    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Keys.onSpacePressed: clicked()

    HoverHandler {
        id: hover
    }

    MouseArea {
        id: mouse

        anchors.fill: parent
        cursorShape: root.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onPressed: if (root.focusWhilePressed) root.forceActiveFocus(Qt.MouseFocusReason)
        // Before `clicked`, as the focus goes back to the enclosing scope before the action runs.
        onReleased: if (root.focusWhilePressed) root.focus = false
        onCanceled: if (root.focusWhilePressed) root.focus = false
        onClicked: root.clicked()
    }
}
