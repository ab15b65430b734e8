import QtQuick
import Vumo.Field

Pressable {
    id: root

    /// Shows the owner's value; a click does not change it.
    property bool checked: false

    /// Asks the owner for the other value.
    signal toggled(bool value)

    implicitWidth: 40
    implicitHeight: 20
    opacity: enabled ? 1 : 0.4
    Accessible.role: Accessible.CheckBox
    Accessible.checked: checked
    onClicked: toggled(!checked)

    Rectangle {
        anchors.centerIn: parent
        width: 34
        height: 14
        radius: height / 2
        color: root.checked ? Theme.primaryContainer : "#4DFFFFFF"
    }

    Rectangle {
        x: root.checked ? root.width - width : 0
        width: root.height
        height: width
        radius: width / 2
        color: root.checked ? Theme.primary : "#BDBDBD"

        Behavior on x {
            NumberAnimation { duration: 150; easing.type: Easing.OutQuad }
        }

        Rectangle {
            anchors.centerIn: parent
            visible: root.highlighted
            width: 32
            height: width
            radius: width / 2
            color: Theme.primary
            opacity: root.pressed ? 0.3 : 0.15
            z: -1
        }
    }
}
