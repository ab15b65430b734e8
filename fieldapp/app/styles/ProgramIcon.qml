import QtQuick

Image {
    required property real size

    source: "qrc:/Vumo/Field/zrt.svg"
    sourceSize.width: size
    sourceSize.height: size
}
