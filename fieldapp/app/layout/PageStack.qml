import QtQuick
import Vumo.Field

/// The current screen. It is compiled when it is first shown, and built anew every time.
Loader {
    anchors.fill: parent
    source: navigation.page

    NavigationModel {
        id: navigation
    }
}
