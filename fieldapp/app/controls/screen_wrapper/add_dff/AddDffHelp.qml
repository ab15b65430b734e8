import QtQuick
import Vumo.Field

/// Tells where the three parts of a form's name come from.
Column {
    id: root

    component NamePart: Rectangle {
        property alias value: valueText.text
        property alias caption: captionText.text

        width: captionText.implicitWidth + 12
        height: captionText.y + captionText.height + 3
        radius: 2
        color: "transparent"
        border.color: "#3DFFFFFF"

        BoldText {
            id: valueText

            anchors.horizontalCenter: parent.horizontalCenter
            y: 3
        }

        StandardText {
            id: captionText

            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: valueText.bottom
        }
    }

    spacing: 4

    FatTitleText {
        title: "HELP"
    }

    StandardText {
        x: 12
        width: root.width - x
        wrapMode: Text.Wrap
        text: "A DFF file is the status / advanced settings for a module.\n"
            + "VUMO Field Manager needs the technical identification for the module which should use the added DFF file.\n"
            + "This information is usually found in the DFF file name or written on the module.\n"
            + "Below is an example of how to parse the standard VU:Mox module:"
    }

    Row {
        x: 12
        spacing: 4

        NamePart { value: "QX2"; caption: "Article ID" }
        BoldText { y: 4; text: "-" }
        NamePart { value: "1"; caption: "Variant" }
        BoldText { y: 4; text: "_" }
        NamePart { value: "004"; caption: "Option" }
    }
}
