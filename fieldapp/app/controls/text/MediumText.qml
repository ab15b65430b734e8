import Vumo.Field

StandardText {
    family: "65Medium"
}
