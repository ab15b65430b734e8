import QtQuick
import Vumo.Field

/// A strip of icons that grows over the main area while the pointer rests on it.
Item {
    id: root

    readonly property int collapsedWidth: 58
    readonly property int expandedWidth: 289
    /// From 0, collapsed, to 1.
    property real expansion: bar.isExpanded ? 1 : 0

    function go(entry: int) {
        bar.press(entry, hover.hovered && hover.point.position.x < collapsedWidth);
    }

    objectName: "sideBar"
    width: Math.round(collapsedWidth + expansion * (expandedWidth - collapsedWidth))

    Behavior on expansion {
        id: growth

        NumberAnimation {
            duration: 300
            easing.type: growth.targetValue === 1 ? Easing.InSine : Easing.OutSine
        }
    }

    SideBarModel {
        id: bar

        objectName: "model"
    }

    Rectangle {
        anchors.left: parent.right
        width: 6
        height: root.height
        opacity: root.expansion
        gradient: Gradient {
            orientation: Gradient.Horizontal

            GradientStop { position: 0; color: "#50000000" }
            GradientStop { position: 1; color: "transparent" }
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.surface

        InputBarrier {}
    }

    Item {
        width: root.width
        height: content.height
        clip: true

        HoverHandler {
            id: hover

            onHoveredChanged: hovered ? bar.open() : bar.close()
        }

        Column {
            id: content

            width: root.expandedWidth

            WindowDragArea {
                width: parent.width
                height: 48

                ProgramIcon {
                    x: 16
                    y: 11
                    size: 32
                }

                BoldCondensedObliqueText {
                    x: 64
                    y: 42 - height
                    text: "VUMO FIELD MANAGER"
                    color: Theme.primary
                }
            }

            Item {
                width: parent.width
                height: 7

                Rectangle {
                    x: 12
                    width: bar.isExpanded ? 265 : 40
                    height: 1
                    color: Theme.fieldFill
                }
            }

            SideBarButton {
                label: "Connect"
                description: "Connect to the VUMO bus"
                icon: "connect"
                selected: bar.currentEntry === SideBarModel.Connect
                onClicked: root.go(SideBarModel.Connect)
                onEntered: bar.open()
            }

            SideBarButton {
                label: "Search & Manage"
                description: "Find and manage modules"
                icon: "search"
                selected: bar.currentEntry === SideBarModel.Search
                onClicked: root.go(SideBarModel.Search)
                onEntered: bar.open()
            }

            SideBarButton {
                label: "Addressing"
                description: "Give modules unique addresses"
                icon: "seqAddr"
                selected: bar.currentEntry === SideBarModel.SeqAddr
                onClicked: root.go(SideBarModel.SeqAddr)
                onEntered: bar.open()
            }

            SideBarButton {
                label: "Information"
                description: "Learn more about VUMO"
                icon: "info"
                selected: bar.currentEntry === SideBarModel.Info
                onClicked: root.go(SideBarModel.Info)
                onEntered: bar.open()
            }

            SideBarButton {
                label: "Settings"
                description: "Configure VUMO Field Manager"
                icon: "settings"
                selected: bar.currentEntry === SideBarModel.Settings
                onClicked: root.go(SideBarModel.Settings)
                onEntered: bar.open()
            }

            SideBarButton {
                label: "Modbus Helper"
                description: "Look up Modbus registers"
                icon: "modbusHelper"
                external: true
                selected: bar.modbusHelperOpen
                onClicked: bar.openModbusHelper()
                onEntered: bar.open()
            }

            SideBarButton {
                label: "Smoke Configurator"
                description: "Configuration for VU:KORVEN"
                icon: "smokeConfigurator"
                external: true
                selected: bar.smokeConfiguratorOpen
                onClicked: bar.openSmokeConfigurator()
                onEntered: bar.open()
            }
        }
    }

    FeedbackInfo {
        x: (root.collapsedWidth - width) / 2
        y: root.height - height - x
    }
}
