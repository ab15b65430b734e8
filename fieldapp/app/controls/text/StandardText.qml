import QtQuick
import Vumo.Field

/// The base of the text styles. Its text is never taken for markup. Set the properties below rather than `font`.
Text {
    property string family: "45Light"
    property real size: TextSize.medium
    property bool italic: false
    property bool underline: false

    font: Fonts.get(family, size, italic, underline)
    color: Theme.textOnSurface
    textFormat: Text.PlainText
}
