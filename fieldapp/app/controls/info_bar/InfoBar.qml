import QtQuick
import Vumo.Field

/// The status strip. It slides in from below the window, and takes only the height that is in sight.
Item {
    id: root

    readonly property int barHeight: 20
    /// How far each animation has brought the bar in: 0 is out of sight and 1 in place.
    property real slide: info.isShown ? 1 : 0
    property real bounce: 0
    readonly property bool bounces: info.bounces

    readonly property color textColor: [Theme.textOnPrimary, Theme.textOnWarning, Theme.textOnError][info.tone]

    objectName: "infoBar"
    height: Math.round(slide * barHeight)
    visible: slide > 0
    onBouncesChanged: if (bounces) spring.restart()

    Behavior on slide {
        NumberAnimation { duration: 300 }
    }

    NumberAnimation {
        id: spring

        target: root
        property: "bounce"
        from: 0
        to: 1
        duration: 1000
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0.04, 2.78, 0.39, 1.09, 1, 1]
    }

    InfoBarModel {
        id: info
    }

    Rectangle {
        y: root.bounces ? root.height - Math.round(root.bounce * height) : 0
        width: root.width
        height: root.barHeight
        color: [Theme.primary, Theme.warning, Theme.error][info.tone]

        BoldText {
            objectName: "infoBarText"
            anchors.fill: parent
            anchors.leftMargin: action.visible ? action.width + 24 : 6
            anchors.rightMargin: anchors.leftMargin
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: info.text
            size: TextSize.small
            color: root.textColor
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: TextSize.tiny
            elide: Text.ElideRight
        }

        TextLink {
            id: action

            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            objectName: "infoBarAction"
            visible: text !== ""
            text: info.actionText
            family: "75Bold"
            size: TextSize.small
            restingColor: root.textColor
            // The hover colour is that of the bar itself.
            color: info.tone === InfoBarModel.Primary ? root.textColor : stateColor
            onClicked: info.act()
        }
    }
}
