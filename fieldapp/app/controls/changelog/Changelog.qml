import QtQuick
import Vumo.Field

ScrollArea {
    id: root

    objectName: "changelog"
    implicitWidth: 512
    contentHeight: document.height

    ChangelogModel {
        id: changelog
    }

    StandardText {
        id: document

        width: root.width - 16
        text: changelog.text
        textFormat: Text.MarkdownText
        size: TextSize.mediumMinus
        wrapMode: Text.Wrap
    }
}
