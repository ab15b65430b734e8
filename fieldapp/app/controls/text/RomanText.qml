import Vumo.Field

StandardText {
    family: "55Roman"
}
