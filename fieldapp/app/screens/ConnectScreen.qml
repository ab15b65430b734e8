import QtQuick
import Vumo.Field

Item {
    Connection {
        anchors.fill: parent
        anchors.leftMargin: 36
    }
}
