import QtQuick
import QtQuick.Templates as T
import Vumo.Field

/// A menu of `ContextMenuButton`s above all other content. Show it with `popup()`.
T.Menu {
    id: root

    function widestEntry(): real {
        let widest = 0;
        for (let index = 0; index < count; ++index)
            widest = Math.max(widest, itemAt(index).implicitWidth);
        return widest;
    }

    implicitWidth: widestEntry() + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    horizontalPadding: 1
    verticalPadding: 5
    margins: 4
    modal: true
    dim: false

    contentItem: ListView {
        implicitHeight: contentHeight
        model: root.contentModel
        currentIndex: root.currentIndex
        interactive: false
    }

    background: Rectangle {
        color: Theme.surface
        border.color: Theme.textOnSurface
        radius: 6
    }
}
