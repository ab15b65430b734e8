pragma ComponentBehavior: Bound

import QtQuick
import Vumo.Field

/// Covers its children while the reset of all smoke detectors awaits its confirmation, or runs.
BaseScreenOverlayWrapper {
    show: detectors.isShown

    overlay: OverlayCard {
        title: detectors.title
        closable: !detectors.isResetting
        contentWidth: 274
        contentHeight: 272
        onCloseRequested: detectors.close()

        StandardProgressIndicator {
            anchors.centerIn: parent
            visible: detectors.isResetting
            progress: detectors.progress
        }

        StandardText {
            visible: !detectors.isResetting
            text: "This will take about 60 seconds."
        }

        ModalButtons {
            visible: !detectors.isResetting

            StandardTextButton {
                text: "Cancel"
                onClicked: detectors.close()
            }

            StandardTextButton {
                text: "Reset detectors"
                outlined: true
                enabled: detectors.canReset
                onClicked: detectors.reset()
            }
        }
    }

    ResetDetectorsModel {
        id: detectors
    }
}
