import QtQuick
import Vumo.Field

/// Fills its parent with its children, the screen. While `show` is set the screen is blurred and takes no input, and
/// `overlay` exists, centred above it. Nothing here dismisses the overlay.
Item {
    id: root

    default property alias screen: covered.data
    property Component overlay
    property bool show: false

    // The software renderer has no shaders: there a blurred screen would vanish.
    readonly property bool canBlur: GraphicsInfo.api !== GraphicsInfo.Software
    // Named by its file, so that the slow effects library is not loaded before the first window.
    readonly property Component blur: show && canBlur ? Qt.createComponent("ScreenBlur.qml") : null

    anchors.fill: parent

    Item {
        id: covered

        anchors.fill: parent
        enabled: !root.show
        opacity: !root.show ? 1 : root.canBlur ? 0.6 : 0.2
        layer.enabled: root.blur !== null
        layer.effect: root.blur
    }

    InputBarrier {
        visible: root.show
    }

    Loader {
        anchors.centerIn: parent
        active: root.show
        focus: root.show
        sourceComponent: root.overlay
    }
}
