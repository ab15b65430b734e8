import QtQuick
import Vumo.Field

/// Shows the chosen file, and opens the platform's file picker when it is clicked.
Pressable {
    id: root

    /// What the picker offers, in either case: "cfg".
    required property string extension
    /// Empty for none.
    property string fileName
    property bool isDragging: false
    property bool isReading: false

    signal picked(url file)

    readonly property bool isSelecting: picker.item !== null
    readonly property bool isBusy: isReading || isSelecting
    readonly property bool showsChoice: fileName !== "" && !isBusy && !highlighted && !isDragging

    objectName: "fileBox"
    implicitWidth: 250
    implicitHeight: 224
    enabled: !isBusy
    Accessible.name: "Select file"
    onClicked: picker.setSource("FilePicker.qml", { extension: root.extension })

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: Theme.surfaceContainer
        border.color: root.isDragging ? Theme.primary : color

        Behavior on border.color {
            ColorAnimation { duration: 400 }
        }
    }

    Icon {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 66
        name: root.showsChoice ? "file" : "uploadFile"
        size: 50
        color: root.isDragging ? Theme.primary : root.isBusy ? Theme.textOnSurface : root.stateColor
    }

    StandardText {
        x: 12
        y: 120
        width: root.width - 2 * x
        text: root.fileName
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideMiddle
    }

    StandardText {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 170
        visible: !root.showsChoice
        text: root.isReading ? "Reading file..." : root.isSelecting ? "Selecting file..." : "Select file"
    }

    // Named by its file, so that the dialogs' library is not loaded before the first window.
    Loader {
        id: picker
    }

    Connections {
        function onChosen(file: url) {
            root.picked(file);
            picker.source = "";
        }

        function onRejected() {
            picker.source = "";
        }

        target: picker.item
    }
}
