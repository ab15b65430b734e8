import QtQuick
import Vumo.Field

/// The row of the central unit's IP address, which can be edited in place.
StatusRow {
    id: root

    function cancelIfLeft() {
        if (!entry.input.activeFocus && !button.activeFocus)
            editor.cancelEditing();
    }

    field: StatusValueModel.IpAddress
    showsValue: !editor.isEditing && !editor.isChanging

    IpAddressModel {
        id: editor

        onEditingStarted: selectionStart => {
            entry.input.forceActiveFocus();
            entry.input.select(selectionStart, entry.input.length);
        }
        onRefused: entry.input.forceActiveFocus()
    }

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
        onFocusLost: root.cancelIfLeft()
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
        onActiveFocusChanged: root.cancelIfLeft()
        Keys.onEscapePressed: editor.cancelEditing()

        TapRegion {
            active: button.activeFocus
            items: [button, entry]
            onTappedOutside: button.focus = false
        }
    }

    StandardProgressIndicator {
        anchors.centerIn: button
        visible: editor.isChanging
        size: 16
        strokeWidth: 2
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
