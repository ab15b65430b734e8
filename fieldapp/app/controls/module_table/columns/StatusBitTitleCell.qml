import QtQuick
import Vumo.Field

/// The icon above a status column. Its colour tells whether the column has just come or is about to go.
Item {
    id: root

    required property StatusColumnModel column

    objectName: column.icon
    visible: column.isShown

    Icon {
        anchors.centerIn: parent
        name: root.column.icon
        size: root.height
        color: {
            if (root.column.phase === StatusColumnModel.Leaving)
                return Theme.disabled;
            return root.column.phase === StatusColumnModel.RecentlyAdded ? Theme.secondary : Theme.textOnPrimary;
        }
    }

    StaticPositionTooltip {
        text: root.column.title
        waitDuration: 100
    }

    CursorPositionTooltip {
        text: root.column.description
        waitDuration: 500
    }
}
