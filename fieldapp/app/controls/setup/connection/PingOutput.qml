import QtQuick
import Vumo.Field

/// A small terminal that follows the ping's output, and fades away when the ping has ended.
Rectangle {
    id: root

    required property PingModel model

    height: 200
    radius: 6
    color: "black"
    visible: model.showsOutput

    states: State {
        name: "fading"
        when: root.model.isFading

        PropertyChanges { root.opacity: 0 }
    }

    transitions: [
        Transition {
            to: "fading"

            NumberAnimation { property: "opacity"; duration: root.model.fadeOutDuration }
        },
        Transition {
            NumberAnimation { property: "opacity"; duration: 500 }
        }
    ]

    HoverHandler {
        onHoveredChanged: root.model.setHoveringOutput(hovered)
    }

    ScrollArea {
        anchors.fill: parent
        anchors.margins: 12
        anchors.rightMargin: 2
        contentHeight: output.height
        onContentHeightChanged: scrollTo(contentHeight)

        TerminalText {
            id: output

            width: root.width - 24
            text: root.model.output
            wrapMode: TextEdit.Wrap
        }
    }
}
