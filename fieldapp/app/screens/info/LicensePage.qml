pragma ComponentBehavior: Bound

import QtQuick
import Vumo.Field

/// The components of others that the suite contains, and the licence of the chosen one.
Item {
    id: root

    required property string version

    signal back

    NumberAnimation on opacity {
        from: 0
        to: 1
        duration: 200
    }

    LicenseModel {
        id: licenses
    }

    Row {
        id: header

        x: 8
        spacing: 12

        StandardIconButton {
            objectName: "back"
            anchors.verticalCenter: parent.verticalCenter
            icon: "back"
            tooltip: "Back"
            onClicked: root.back()
        }

        Column {
            MediumText {
                text: "Licenses"
                size: TextSize.large
            }

            StandardText {
                text: `VUMO Field Manager ${root.version}`
                size: TextSize.small
            }
        }
    }

    ScrollArea {
        id: list

        y: header.height + 12
        width: 190
        height: root.height - y - 12
        contentHeight: names.height

        Column {
            id: names

            Repeater {
                model: licenses.packages

                Pressable {
                    id: entry

                    required property int index
                    required property string modelData
                    readonly property bool selected: index === licenses.current

                    width: list.width - 12
                    height: 30
                    Accessible.name: modelData
                    onClicked: licenses.current = index

                    Rectangle {
                        anchors.fill: parent
                        visible: entry.selected
                        radius: 6
                        color: Theme.card
                    }

                    StandardText {
                        anchors.verticalCenter: parent.verticalCenter
                        x: 12
                        text: entry.modelData
                        family: entry.selected ? "65Medium" : "45Light"
                        color: entry.stateColor
                    }
                }
            }
        }
    }

    BaseCard {
        x: list.width + 4
        y: list.y
        width: Math.min(root.width - x, 720)
        height: list.height

        ScrollArea {
            id: area

            anchors.fill: parent
            anchors.margins: 4
            contentHeight: license.height

            SelectableText {
                id: license

                objectName: "licenseText"
                width: area.width
                padding: 16
                text: licenses.text
                family: "55Roman"
                size: TextSize.small
                wrapMode: TextEdit.Wrap
                onTextChanged: area.scrollTo(0)
            }
        }
    }
}
