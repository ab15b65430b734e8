pragma ComponentBehavior: Bound

import QtQuick
import Vumo.Field

/// A modal that hangs below a control, or above it when there is no room below. Its one child exists only while it
/// is open, above the whole layout. The owner closes it, usually on `dismissed`.
Item {
    id: root

    default property Component content
    property bool open: false
    /// Its place is taken when the modal opens.
    property Item anchor: parent
    /// Takes that place anew for every frame, for a control that may be moved while the modal is open.
    property bool tracksAnchor: false
    property real xOffset: 0
    /// Without it, the rest of the window stays usable and nothing is `dismissed`.
    property bool blocksWindow: true
    /// The child, while it exists.
    property Item item: null

    /// A click has fallen outside the child.
    signal dismissed

    visible: false

    Loader {
        active: root.open && root.anchor !== null && root.Window.contentItem !== null

        sourceComponent: Item {
            id: sheet

            property rect place

            function takePlace() {
                place = root.anchor.mapToItem(null, 0, 0, root.anchor.width, root.anchor.height);
            }

            parent: root.Window.contentItem
            anchors.fill: parent
            z: Theme.modalLayer
            Component.onCompleted: takePlace()

            Connections {
                function onAfterAnimating() {
                    sheet.takePlace();
                }

                target: root.tracksAnchor ? root.Window.window : null
            }

            InputBarrier {
                visible: root.blocksWindow
                onClicked: root.dismissed()
            }

            Loader {
                id: child

                readonly property point corner: FollowerPlacement.place(sheet.place, Qt.size(sheet.width, sheet.height),
                                                                        Qt.size(width, height), root.xOffset)

                x: Math.round(corner.x)
                y: Math.round(corner.y)
                sourceComponent: root.content
                onLoaded: root.item = child.item as Item
            }
        }
    }
}
