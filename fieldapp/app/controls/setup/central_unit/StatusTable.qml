import QtQuick
import Vumo.Field

/// A title above its children, which are `StatusRow`s.
Column {
    id: root

    required property string title

    width: parent.width
    spacing: 5

    BoldText {
        text: root.title
        size: TextSize.mediumMinus
    }
}
