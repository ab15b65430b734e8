pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Vumo.Field

/// A header above a list of modules. Only the visible rows exist, so the table holds the keyboard focus, the menu and
/// the modal on their behalf.
T.Control {
    id: root

    required property ModuleTableModel table
    /// The views of `table.rowModal.modal`, by name.
    property var modals: ({})

    readonly property int rowHeight: 24
    readonly property real rowWidth: Math.max(table.columns.rowWidth, width)

    function revealFocusedRow() {
        if (table.focusedIndex >= 0)
            list.positionViewAtIndex(table.focusedIndex, ListView.Contain);
    }

    function moveFocus(step: int): bool {
        const isOnRow = table.moveFocus(step);
        revealFocusedRow();
        return isOnRow;
    }

    objectName: "moduleTable"
    clip: true
    activeFocusOnTab: true
    Component.onCompleted: forceActiveFocus()
    onActiveFocusChanged: {
        if (activeFocus && (focusReason === Qt.TabFocusReason || focusReason === Qt.BacktabFocusReason)) {
            table.clearFocus();
            moveFocus(focusReason === Qt.TabFocusReason ? 1 : -1);
        }
    }
    Keys.onTabPressed: event => event.accepted = moveFocus(1)
    Keys.onBacktabPressed: event => event.accepted = moveFocus(-1)
    Keys.onPressed: event => {
        if (event.key !== Qt.Key_F2)
            return;
        event.accepted = true;
        if (!event.isAutoRepeat)
            table.modifyFocusedAddress();
    }

    TitleRow {
        id: header

        x: -list.contentX
        width: root.rowWidth
        columns: root.table.columns
    }

    ListView {
        id: list

        readonly property real endY: originY + Math.max(0, contentHeight - height)

        function scrollBy(right: real, down: real) {
            contentX = Math.round(Math.max(0, Math.min(contentX + right, contentWidth - width)));
            contentY = Math.round(Math.max(originY, Math.min(contentY + down, endY)));
        }

        objectName: "moduleList"
        y: header.height
        width: root.width
        height: root.height - y - (sideways.visible ? sideways.height : 0)
        contentWidth: root.rowWidth
        clip: true
        model: root.table.rows
        reuseItems: true
        cacheBuffer: 0
        currentIndex: -1
        interactive: false
        flickableDirection: Flickable.HorizontalAndVerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        pixelAligned: true
        T.ScrollBar.vertical: StandardScrollBar {}
        T.ScrollBar.horizontal: sideways

        delegate: Item {
            id: slot

            required property real rowId
            readonly property real gap: rowModel.isBelowPlaceholder ? Math.round(root.rowHeight * root.table.placeholder.value) : 0

            width: root.rowWidth
            height: gap + root.rowHeight
            // A row that waits to be reused is only hidden from the renderer: it would still take the pointer.
            ListView.onPooled: visible = false
            ListView.onReused: visible = true

            Loader {
                width: slot.width
                height: slot.gap
                active: slot.gap > 0

                sourceComponent: DummyResultRow {
                    columns: root.table.columns
                    isBetweenRows: !rowModel.isFirst
                }
            }

            ModuleRow {
                y: slot.gap
                width: slot.width
                height: root.rowHeight
                row: rowModel
                columns: root.table.columns
                showsFocus: root.activeFocus || rowModel.hasPopup
                onPressed: {
                    rowModel.toggleFocus(root.activeFocus);
                    root.forceActiveFocus(Qt.MouseFocusReason);
                }
                onMenuRequested: place => menu.showFor(slot.rowId, mapToItem(root, place))
            }

            ModuleRowModel {
                id: rowModel

                table: root.table
                rowId: slot.rowId
            }
        }
    }

    StandardScrollBar {
        id: sideways

        objectName: "sidewaysBar"
        y: root.height - height
        width: root.width
        height: 12
        orientation: Qt.Horizontal
    }

    MouseArea {
        anchors.fill: parent
        z: -1
        acceptedButtons: Qt.NoButton
        onWheel: wheel => {
            // A notch of the wheel is 120, and makes three rows.
            const across = -wheel.angleDelta.x * root.rowHeight / 40;
            const along = -wheel.angleDelta.y * root.rowHeight / 40;
            if (wheel.modifiers & Qt.ShiftModifier)
                list.scrollBy(across + along, 0);
            else
                list.scrollBy(across, along);
        }
    }

    // A list that stands at its end stays there as rows arrive.
    Connections {
        function onRowsAboutToBeInserted() {
            if (list.contentY >= list.endY - 1)
                followEnd.restart();
        }

        target: root.table.rows
    }

    Timer {
        id: followEnd

        interval: 0
        onTriggered: list.positionViewAtEnd()
    }

    RowMenu {
        id: menu

        table: root.table
    }

    // The modal keeps the place where it opened, also when its row moves on.
    Item {
        id: modalRow

        x: -list.contentX
        height: root.rowHeight
    }

    FollowerModal {
        id: modal

        readonly property string wanted: root.table.rowModal.modal

        anchor: modalRow
        xOffset: root.table.columns.rowMargin + 73
        onDismissed: root.table.rowModal.closeModal()
        onWantedChanged: {
            open = false;
            root.forceActiveFocus(Qt.PopupFocusReason);
            if (wanted === "")
                return;
            root.revealFocusedRow();
            modalRow.y = list.y + list.itemAtIndex(root.table.focusedIndex).y - list.contentY;
            content = root.modals[wanted];
            open = true;
        }
    }
}
