import QtQuick
import Vumo.Field

/// The current screen. It is compiled when it is first shown, and built anew every time.
Loader {
    readonly property var routes: ({
        connect: "../screens/ConnectScreen.qml",
        search: "../screens/SearchScreen.qml",
        seqAddr: "../screens/SeqAddrScreen.qml",
        settings: "../screens/SettingsScreen.qml",
        info: "../screens/InfoScreen.qml"
    })
    readonly property string route: navigation.currentScreen

    anchors.fill: parent
    source: Qt.resolvedUrl(routes[route])

    NavigationModel {
        id: navigation
    }
}
