import QtQuick
import Vumo.Field

/// A large icon above a text, in the middle of a modal card.
Column {
    id: root

    /// As `Icon.name`.
    property string icon: "checkCircle"
    property color color: Theme.primary
    property string text

    anchors.centerIn: parent
    anchors.verticalCenterOffset: -16
    width: parent.width
    spacing: 12

    Icon {
        anchors.horizontalCenter: parent.horizontalCenter
        name: root.icon
        size: 80
        color: root.color
    }

    StandardText {
        width: root.width
        text: root.text
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
}
