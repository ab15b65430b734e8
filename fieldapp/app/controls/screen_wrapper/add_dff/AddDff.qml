pragma ComponentBehavior: Bound

import QtQuick
import Vumo.Field

/// Covers its children while a device form is being added, and takes the files that are dropped on them.
DropArea {
    default property alias screen: wrapper.screen

    anchors.fill: parent
    onEntered: addition.enterDrag()
    onExited: addition.leaveDrag()
    onDropped: drop => {
        addition.drop(drop.urls);
        // Never a move, after which the file browser would delete the original.
        drop.accept(Qt.CopyAction);
    }

    data: [
        AddDffModel {
            id: addition
        },
        BaseScreenOverlayWrapper {
            id: wrapper

            show: addition.isOpen

            overlay: AddDffModal {
                model: addition
            }
        }
    ]
}
