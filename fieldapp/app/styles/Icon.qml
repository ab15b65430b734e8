import QtQuick
import Vumo.Field

/// One of "assets/icons/", in one colour.
Image {
    /// The file's path below that folder, without its ending: "close", "status/fireState".
    required property string name
    property real size: 24
    property color color: Theme.textOnSurface

    source: name === "" ? "" : `image://icon/${String(color).slice(1)}/${name}`
    sourceSize.width: size
    sourceSize.height: size
}
