import Vumo.Field

StandardText {
    family: "75Bold"
}
