pragma ComponentBehavior: Bound

import QtQuick
import Vumo.Field

/// Covers its children on the first start after an installation.
BaseScreenOverlayWrapper {
    show: changelog.isPopupOpen

    overlay: OverlayCard {
        title: "Latest updates"
        closable: true
        contentWidth: 512
        contentHeight: 500
        onCloseRequested: changelog.closePopup()

        Changelog {
            height: closeButton.y - 8
        }

        StandardTextButton {
            id: closeButton

            anchors.right: parent.right
            anchors.bottom: parent.bottom
            width: 100
            text: "Close"
            onClicked: changelog.closePopup()
        }
    }

    ChangelogModel {
        id: changelog
    }
}
