pragma ComponentBehavior: Bound

import QtQuick
import Vumo.Field

Item {
    id: root

    InfoModel {
        id: info
    }

    Item {
        x: 36
        width: 512
        height: root.height
        visible: !licensePage.active

        Column {
            id: head

            width: parent.width

            Row {
                spacing: 12
                bottomPadding: 24

                ProgramIcon {
                    size: 68
                }

                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.verticalCenterOffset: -12
                    spacing: 2

                    StandardText {
                        text: `VUMO Field Manager - v${info.version}`
                        size: TextSize.large
                    }

                    Row {
                        spacing: 4

                        RomanText {
                            text: info.notice
                            size: TextSize.subText
                        }

                        TextLink {
                            text: "License information"
                            family: "55Roman"
                            size: TextSize.subText
                            restingColor: Theme.textOnSurface
                            onClicked: licensePage.active = true
                        }
                    }
                }
            }

            FatTitleText {
                title: "Links"
                bottomPadding: 2
            }

            Repeater {
                model: info.links

                Item {
                    id: row

                    required property var modelData

                    width: head.width
                    height: 22

                    LinkButton {
                        x: 12
                        url: row.modelData.url
                    }

                    StandardText {
                        anchors.right: parent.right
                        text: row.modelData.caption
                    }
                }
            }

            FatTitleText {
                title: "Logs"
                topPadding: 12
                bottomPadding: 2
            }

            TextLink {
                x: 12
                text: "Open logs folder"
                onClicked: info.openLogsFolder()
            }

            FatTitleText {
                title: "Changelog"
                topPadding: 14
            }
        }

        Changelog {
            anchors.fill: parent
            anchors.topMargin: head.height + 12
            anchors.leftMargin: 12
            anchors.bottomMargin: 12
        }
    }

    Loader {
        id: licensePage

        anchors.fill: parent
        active: false

        sourceComponent: LicensePage {
            version: info.version
            onBack: licensePage.active = false
        }
    }
}
