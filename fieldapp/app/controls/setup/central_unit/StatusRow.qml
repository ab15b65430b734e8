import QtQuick
import Vumo.Field

/// A label and a value of the central unit, which flashes when it changes.
Item {
    id: root

    required property string label
    property alias field: value.field
    property bool condensed: false
    property bool showsValue: true
    /// Room kept free at the right, for a button over the row.
    property int valueInset: 0

    readonly property int labelWidth: 205

    x: 12
    width: parent.width - x
    height: Math.max(caption.height, valueText.height)
    visible: value.applies

    StatusValueModel {
        id: value
    }

    StandardCondensedText {
        id: caption

        text: root.label
        family: root.condensed ? "47LightCondensed" : "45Light"
    }

    UpdateHighlighter {
        x: valueText.x - 6
        width: valueText.contentWidth + 12
        height: valueText.height
        strength: root.showsValue ? value.flash : 0
    }

    SelectableText {
        id: valueText

        x: root.labelWidth
        width: root.width - x - root.valueInset
        visible: root.showsValue
        text: value.text
        size: TextSize.mediumPlus
        wrapMode: TextEdit.Wrap
        color: {
            switch (value.tone) {
            case StatusValueModel.Unknown: return Theme.disabled;
            case StatusValueModel.Good: return Theme.primary;
            case StatusValueModel.Alarm: return Theme.error;
            default: return Theme.textOnSurface;
            }
        }
    }
}
