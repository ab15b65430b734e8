import Vumo.Field

SelectableText {
    family: "47LightCondensed"
    size: TextSize.mediumPlus
}
