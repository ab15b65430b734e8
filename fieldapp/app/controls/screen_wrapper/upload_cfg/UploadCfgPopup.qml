pragma ComponentBehavior: Bound

import QtQuick
import Vumo.Field

/// Covers its children while a configuration script is being chosen, or the workbench's uploader is open.
BaseScreenOverlayWrapper {
    show: upload.isShown

    overlay: OverlayCard {
        title: "Write CFG"
        closable: !upload.isUploading
        contentWidth: 274
        contentHeight: upload.isUploading ? 272 : form.height + 12 + buttons.height
        onCloseRequested: upload.close()

        StandardText {
            anchors.centerIn: parent
            visible: upload.isUploading
            text: "Uploading CFG..."
        }

        Column {
            id: form

            visible: !upload.isUploading

            StandardRadio {
                label: "Central unit"
                checked: upload.target === UploadCfgModel.CentralUnit
                onClicked: upload.target = UploadCfgModel.CentralUnit
            }

            StandardRadio {
                label: "Module"
                checked: upload.target === UploadCfgModel.Module
                onClicked: upload.target = UploadCfgModel.Module
            }

            Column {
                x: 12
                topPadding: 6
                bottomPadding: 12
                spacing: 4
                enabled: upload.target === UploadCfgModel.Module

                StandardText {
                    text: "VUMO Address"
                    color: enabled ? Theme.textOnSurface : Theme.disabled
                }

                AddressPicker {
                    large: true
                    groupAddress: upload.groupAddress
                    stationAddress: upload.stationAddress
                    onGroupAddressReported: number => upload.groupAddress = number
                    onStationAddressReported: number => upload.stationAddress = number
                }
            }

            FileUploadBox {
                x: 12
                extension: "cfg"
                fileName: upload.fileName
                onPicked: file => upload.selectFile(file)
            }
        }

        ModalButtons {
            id: buttons

            visible: !upload.isUploading

            StandardTextButton {
                width: 100
                text: "Close"
                onClicked: upload.close()
            }

            StandardTextButton {
                width: 100
                text: "Upload"
                outlined: true
                enabled: upload.canUpload
                onClicked: upload.upload()
            }
        }
    }

    UploadCfgModel {
        id: upload
    }
}
