import QtQuick
import Vumo.Field

ScrollArea {
    contentHeight: settings.height

    Settings {
        id: settings

        x: 36
    }
}
