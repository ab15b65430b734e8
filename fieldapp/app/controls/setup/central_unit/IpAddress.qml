import QtQuick
import Vumo.Field

/// The row of the central unit's IP address, which can be edited in place.
StatusRow {
    id: root

    field: StatusValueModel.IpAddress
    showsValue: !editor.isEditing && !editor.isChanging
    valueInset: button.width + 4

    IpAddressModel {
        id: editor

        onEditingStarted: selectionStart => {
            entry.input.forceActiveFocus();
            entry.input.select(selectionStart, entry.input.length);
        }
        onRefused: entry.input.forceActiveFocus()
    }

    // The field and its button are one editor: editing ends when the keyboard leaves both, and only then. The button
    // holds the keyboard while it is pressed and gives it back to this scope before it acts.
    FocusScope {
        id: scope

        anchors.fill: parent
        onActiveFocusChanged: if (!activeFocus) editor.cancelEditing()
        Keys.onEscapePressed: focus = false

        StandardTextField {
            id: entry

            anchors.verticalCenter: parent.verticalCenter
            x: root.labelWidth - 4
            width: 132
            visible: !root.showsValue
            enabled: editor.isEditing
            text: editor.text
            compact: true
            denseSpacing: true
            companion: button
            formatter: IpAddressFormatter {}
            onEdited: text => editor.text = text
            onSubmitted: editor.submit()
            // Escape or a click elsewhere; the keyboard went to the button or further afield otherwise.
            onFocusLost: if (scope.Window.activeFocusItem === scope) scope.focus = false
        }

        StandardIconButton {
            id: button

            objectName: "ipAddressButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            size: 20
            visible: !editor.isChanging
            enabled: editor.buttonIsEnabled
            icon: editor.isEditing ? "submit" : "edit"
            tooltip: editor.buttonTooltip
            onClicked: editor.pressButton()
        }

        StandardProgressIndicator {
            anchors.centerIn: button
            visible: editor.isChanging
            size: 16
            strokeWidth: 2
        }

        TapRegion {
            active: scope.activeFocus
            items: [button, entry]
            onTappedOutside: scope.focus = false
        }

        OverlayCard {
            anchors.left: entry.left
            anchors.bottom: entry.top
            anchors.bottomMargin: 2
            visible: editor.error !== ""
            padding: 2

            StandardText {
                leftPadding: 4
                rightPadding: 4
                text: editor.error
                size: TextSize.small
                color: Theme.error
            }
        }
    }
}
