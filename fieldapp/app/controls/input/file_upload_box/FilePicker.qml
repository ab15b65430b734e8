import QtQuick
import QtQuick.Dialogs

/// The platform's dialog for one file. It opens when it is created.
FileDialog {
    /// What it offers, in either case: "cfg".
    required property string extension
    readonly property string capitals: extension.toUpperCase()

    signal chosen(url file)

    title: "Select file"
    nameFilters: [`${capitals} files (*.${extension} *.${capitals})`]
    Component.onCompleted: open()
    onAccepted: chosen(selectedFile)
}
