import Vumo.Field

/// A heading in capital letters.
StandardText {
    required property string title
    property bool highlighted: false
    property bool disabled: false

    text: title.toUpperCase()
    family: highlighted ? "85Heavy" : "65Medium"
    size: TextSize.mediumMinus
    color: {
        if (highlighted)
            return disabled ? Theme.primaryContainer : Theme.primary;
        return disabled ? Theme.disabled : Theme.textOnSurface;
    }
}
