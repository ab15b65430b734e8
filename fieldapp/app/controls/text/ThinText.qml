import Vumo.Field

StandardText {
    family: "35Thin"
}
