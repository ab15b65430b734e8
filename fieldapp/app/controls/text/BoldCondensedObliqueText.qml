import Vumo.Field

StandardText {
    family: "77BoldCondensedOblique"
}
