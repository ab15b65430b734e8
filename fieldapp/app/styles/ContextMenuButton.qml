import QtQuick
import QtQuick.Templates as T
import Vumo.Field

T.MenuItem {
    id: root

    /// Shown at the right; it binds no key.
    property string shortcutText

    implicitWidth: label.implicitWidth + (shortcutText === "" ? 0 : shortcut.implicitWidth + 24) + 2 * horizontalPadding
    implicitHeight: label.implicitHeight + 2 * verticalPadding
    horizontalPadding: 8
    verticalPadding: 4
    hoverEnabled: true
    opacity: enabled ? 1 : 0.7

    background: Rectangle {
        color: root.enabled && root.highlighted ? "#3DFFFFFF" : "transparent"
    }

    StandardText {
        id: label

        x: root.leftPadding
        y: root.topPadding
        text: root.text
        color: Theme.textOnSurface
    }

    StandardText {
        id: shortcut

        anchors.right: parent.right
        anchors.rightMargin: root.rightPadding
        anchors.baseline: label.baseline
        text: root.shortcutText
        size: TextSize.small
        color: Theme.deEmphasised
    }
}
