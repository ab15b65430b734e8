pragma ComponentBehavior: Bound

import QtQuick
import Vumo.Field

/// The round button in the side bar's corner, and the popup that it opens.
Pressable {
    id: root

    objectName: "feedback"
    width: 40
    height: 40
    Accessible.name: "Send feedback"
    Keys.onEscapePressed: popup.open = false
    onClicked: popup.open = true

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.surfaceContainer

        Shadow {
            visible: !popup.open
            radius: root.width / 2
        }

        Icon {
            anchors.centerIn: parent
            size: 26
            name: root.highlighted ? "navigation/feedbackActive" : "navigation/feedback"
            color: root.stateColor
        }
    }

    StaticPositionTooltip {
        text: popup.open ? "" : "Send feedback"
        preferredSide: Qt.RightEdge
    }

    // There is never room below this line, so the card stands on it.
    Item {
        id: baseLine

        y: root.height
    }

    FollowerModal {
        id: popup

        anchor: baseLine
        onDismissed: open = false

        Rectangle {
            id: card

            width: 400
            height: column.height + 24
            radius: 12
            color: Theme.surfaceContainer

            FeedbackModel {
                id: feedback
            }

            Shadow {
                radius: card.radius
                blur: 5
            }

            InputBarrier {}

            Column {
                id: column

                x: 20
                y: 12
                width: card.width - 2 * x
                spacing: 6

                FatTitleText {
                    x: -8
                    title: "Send us feedback"
                    highlighted: true
                }

                StandardText {
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: "You can help us make VUMO Field Manager a better application by letting us know about "
                          + "bugs you find and improvement suggestions."
                }

                SelectableText {
                    text: `Email us at ${feedback.address}`
                }

                Row {
                    anchors.right: parent.right

                    StandardTextButton {
                        text: feedback.isCopied ? "Address copied" : "Copy address"
                        buttonSize: StandardTextButton.Small
                        enabled: !feedback.isCopied
                        onClicked: feedback.copyAddress()
                    }

                    StandardTextButton {
                        text: "Send email"
                        buttonSize: StandardTextButton.Small
                        onClicked: {
                            feedback.sendEmail();
                            popup.open = false;
                        }
                    }
                }
            }

            CloseModalButton {
                onClicked: popup.open = false
            }
        }
    }
}
