import Vumo.Field

SelectableText {
    family: "Terminal"
    size: TextSize.small
}
