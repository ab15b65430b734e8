import QtQuick
import Vumo.Field

ConnectionRequiredWrapper {
    SearchBar {
        id: searchBar

        width: parent.width
    }

    SearchResults {
        anchors.fill: parent
        anchors.topMargin: searchBar.height + 12
    }
}
