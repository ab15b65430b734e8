import QtQuick
import Vumo.Field

OverlayCard {
    id: root

    required property AddDffModel model
    property bool showHelp: false

    title: "Add DFF file to VUMO Field Manager"
    closable: true
    contentWidth: 450
    contentHeight: 344
    onCloseRequested: model.close()

    OutcomeMessage {
        visible: root.model.isAdded
        text: "DFF file added successfully"
    }

    Item {
        anchors.fill: parent
        visible: !root.model.isAdded

        Row {
            id: parts

            spacing: 12
            enabled: root.model.canEditParts

            StandardTextField {
                width: 130
                label: "Article ID"
                text: root.model.articleId
                errorText: root.model.articleIdError
                formatter: DeviceTypeFormatter {}
                onEdited: text => root.model.edit(AddDffModel.ArticleId, text)
                onFocusLost: root.model.leave(AddDffModel.ArticleId)
            }

            StandardTextField {
                width: 130
                label: "Variant"
                helpText: 'Number, "" or "any"'
                text: root.model.variant
                errorText: root.model.variantError
                formatter: TextFilter {
                    maximumLength: 3
                }
                onEdited: text => root.model.edit(AddDffModel.Variant, text)
                onFocusLost: root.model.leave(AddDffModel.Variant)
            }

            StandardTextField {
                width: 130
                label: "Option"
                helpText: 'Number or "any"'
                text: root.model.option
                errorText: root.model.optionError
                formatter: TextFilter {
                    maximumLength: 3
                }
                onEdited: text => root.model.edit(AddDffModel.Option, text)
                onFocusLost: root.model.leave(AddDffModel.Option)
            }
        }

        StandardIconButton {
            anchors.right: parent.right
            y: 10
            icon: root.showHelp ? "help" : "helpOutline"
            tooltip: "Help"
            enabled: !fileBox.isBusy && !root.model.isSaving
            onClicked: root.showHelp = !root.showHelp
        }

        FileUploadBox {
            id: fileBox

            anchors.horizontalCenter: parent.horizontalCenter
            y: parts.height + 6
            visible: !root.showHelp
            extension: "dff"
            fileName: root.model.fileName
            isDragging: root.model.isDragging
            isReading: root.model.isReading
            onPicked: file => root.model.selectFile(file)
        }

        AddDffHelp {
            y: parts.height + 2
            width: parent.width
            visible: root.showHelp
        }

        ModalButtons {
            StandardTextButton {
                width: 100
                text: "Cancel"
                enabled: !root.model.isSaving
                onClicked: root.model.close()
            }

            StandardTextButton {
                width: 100
                text: "Submit"
                outlined: true
                enabled: root.model.canSubmit
                onClicked: root.model.submit()
            }
        }
    }
}
