import QtQuick
import Vumo.Field

/// The central unit's picture, with its title and tables beside it, or below it when there is no room.
BaseCard {
    id: root

    required property CentralUnitModel model
    required property real maxWidth

    readonly property int padding: 16
    readonly property int gap: 24
    /// What the tables get even for short values, so that a value which grows does not move the card's edge.
    readonly property int infoWidth: Math.max(400, heading.width)
    readonly property bool isStacked: pictureColumn.width + gap + infoWidth + 2 * padding > maxWidth

    objectName: "centralUnitCard"
    width: infoColumn.x + infoWidth + padding
    height: Math.max(pictureColumn.y + pictureColumn.height, infoColumn.y + infoColumn.height) + padding

    Column {
        id: pictureColumn

        x: root.isStacked ? Math.round((root.width - width) / 2) : root.padding
        y: root.padding
        width: Math.max(picture.width, dffButton.visible ? dffButton.width : 0)
        spacing: 12

        Image {
            id: picture

            objectName: "centralUnitPicture"
            x: Math.round((pictureColumn.width - width) / 2)
            source: `../../../assets/central_unit/${root.model.picture}.svg`
            sourceSize.width: root.model.pictureWidth
        }

        StandardTextButton {
            id: dffButton

            x: Math.round((pictureColumn.width - width) / 2)
            width: 300
            visible: root.model.showsDffButton
            text: root.model.dffButtonText
            outlined: true
            filled: root.model.dffIsOpen
            enabled: root.model.dffButtonIsEnabled
            onClicked: root.model.pressDffButton()
        }
    }

    Column {
        id: infoColumn

        x: root.isStacked ? root.padding : root.padding + pictureColumn.width + root.gap
        y: root.isStacked ? root.padding + pictureColumn.height + 12 : 10
        width: root.infoWidth
        spacing: 12

        Row {
            id: heading

            spacing: 8

            ThinText {
                id: name

                text: root.model.title
                size: TextSize.massive
                color: Theme.primary
            }

            ThinText {
                anchors.baseline: name.baseline
                text: root.model.versionText
            }
        }

        StatusTable {
            title: "GENERAL STATUS"
            visible: !root.model.isNetwork

            StatusRow { label: "Com Port"; field: StatusValueModel.ComPort }
            StatusRow { label: "Baudrate"; field: StatusValueModel.Baudrate }
        }

        StatusTable {
            title: "Network Status"
            visible: root.model.isNetwork

            IpAddress { label: "IP Address" }
            StatusRow { label: "MAC Address"; field: StatusValueModel.MacAddress }
        }

        StatusTable {
            title: "VUMO Status"
            visible: root.model.isNetwork

            StatusRow { label: "VUMO Address"; field: StatusValueModel.VumoAddress }
            StatusRow { label: "Baudrate"; field: StatusValueModel.Baudrate }
            StatusRow { label: "Bus current"; field: StatusValueModel.BusCurrent }
        }

        StatusTable {
            title: "Error Status on VUMO Bus"
            visible: root.model.isNetwork

            StatusRow { label: "Shorted to +24V DC"; condensed: true; field: StatusValueModel.ShortedToDC }
            StatusRow { label: "Shorted to +24V AC (G)"; condensed: true; field: StatusValueModel.ShortedToAC }
            StatusRow { label: "Shorted to ground (G0)"; condensed: true; field: StatusValueModel.ShortedToGround }
        }

        StatusTable {
            title: "Smoke Control Config"
            visible: root.model.showsConfig

            StatusRow { label: "Type"; field: StatusValueModel.ConfigType }
            StatusRow { label: "Project name"; field: StatusValueModel.ProjectName }
            StatusRow { label: "Checksum"; field: StatusValueModel.Checksum }
            StatusRow { label: "Fire cells"; field: StatusValueModel.FireCells }
            StatusRow { label: "Damper modules"; field: StatusValueModel.DamperModules }
            StatusRow { label: "IO modules"; field: StatusValueModel.IoModules }
            StatusRow { label: "Status"; field: StatusValueModel.ConfigStatus }
        }

        StandardTextButton {
            width: 150
            visible: root.model.isNetwork
            text: "Refresh status"
            buttonSize: StandardTextButton.Small
            outlined: true
            enabled: root.model.canRefresh
            onClicked: root.model.refresh()

            CursorPositionTooltip {
                text: "Reload configuration and status"
            }
        }
    }
}
