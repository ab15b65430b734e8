import QtQuick
import QtQuick.Templates as T
import Vumo.Field

/// Scrolls up and down by wheel and bar, and keeps the control that has the keyboard in sight. Set `contentHeight`.
Flickable {
    id: root

    readonly property Item focusedItem: Window.activeFocusItem

    function scrollTo(top: real) {
        contentY = Math.max(0, Math.min(top, contentHeight - height));
    }

    function reveal(item: Item) {
        let ancestor = item;
        while (ancestor && ancestor !== contentItem)
            ancestor = ancestor.parent;
        if (!ancestor || item.height > height)
            return;
        const top = item.mapToItem(contentItem, 0, 0).y;
        scrollTo(Math.min(top, Math.max(contentY, top + item.height - height)));
    }

    clip: true
    // Dragging selects text; it does not scroll.
    interactive: false
    boundsBehavior: Flickable.StopAtBounds
    onFocusedItemChanged: reveal(focusedItem)
    T.ScrollBar.vertical: StandardScrollBar {}

    WheelHandler {
        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
        enabled: root.contentHeight > root.height
        onWheel: event => root.scrollTo(root.contentY - event.angleDelta.y / 2)
    }
}
