import QtQuick
import Vumo.Field

Rectangle {
    id: root

    color: Theme.card
    radius: 6

    Shadow {
        radius: root.radius
    }
}
