import QtQuick
import Vumo.Field

BoldText {
    width: Math.min(implicitWidth, 350)
    size: TextSize.tiny
    color: Theme.surface
    wrapMode: Text.Wrap
}
