pragma ComponentBehavior: Bound

import QtQuick
import Vumo.Field

/// A choice among texts or numbers. It is as high as a `StandardTextField`, so that the two line up.
Item {
    id: root

    property var entries: []
    /// Shows the owner's value, if it is one of the entries.
    property var value
    property string label
    property string helpText

    /// Asks the owner for that entry.
    signal picked(var value)

    readonly property int valueIndex: Array.from(entries).indexOf(value)

    implicitWidth: 144
    implicitHeight: 69

    Pressable {
        id: button

        property int currentIndex: -1

        function pick(index: int) {
            list.open = false;
            if (index >= 0 && index < root.entries.length)
                root.picked(root.entries[index]);
        }

        function step(by: int) {
            if (list.open)
                currentIndex = Math.max(0, Math.min(currentIndex + by, root.entries.length - 1));
            else
                clicked();
        }

        width: root.width
        height: frame.height
        enabled: root.entries.length > 0
        Accessible.role: Accessible.ComboBox
        Accessible.name: root.label
        Keys.onUpPressed: step(-1)
        Keys.onDownPressed: step(1)
        Keys.onEscapePressed: list.open = false
        onActiveFocusChanged: list.open = false
        onClicked: {
            if (list.open) {
                pick(currentIndex);
                return;
            }
            forceActiveFocus();
            currentIndex = root.valueIndex;
            list.open = true;
        }

        FieldFrame {
            id: frame

            width: parent.width
            label: root.label
            labelFloats: root.valueIndex >= 0
            focused: button.activeFocus
            helpText: root.helpText

            StandardText {
                x: frame.inset
                y: 20
                width: arrow.x - x
                text: root.valueIndex >= 0 ? String(root.value) : ""
                color: button.enabled ? Theme.textOnSurface : Theme.deEmphasised
                elide: Text.ElideLeft
            }

            Icon {
                id: arrow

                anchors.right: parent.right
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                name: "dropDown"
                color: button.stateColor
            }
        }

        FollowerModal {
            id: list

            onDismissed: open = false

            OptionList {
                labels: root.entries
                currentIndex: button.currentIndex
                maxRows: 7.5
                onPicked: index => button.pick(index)
            }
        }
    }

    TapRegion {
        active: button.activeFocus
        items: [button, list.item]
        onTappedOutside: if (!list.open) button.focus = false
    }
}
