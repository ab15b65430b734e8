pragma ComponentBehavior: Bound

import QtQuick
import Vumo.Field

/// A number of up to two digits, typed or picked from a list. Throughout, -1 stands for no number.
Item {
    id: root

    /// In the order of the list.
    property alias numbers: rules.numbers
    /// Listed in grey; typing one is an error.
    property alias disabledNumbers: rules.disabledNumbers
    property alias selectedNumber: rules.selectedNumber
    property alias hideInitialError: rules.hideInitialError
    /// ":" and "-" submit too, and a valid submit moves on to the next field.
    property bool advanceOnSubmit: false
    /// Enter goes on to the enclosing handlers once the number has been reported. A field that leads to another
    /// part of the same value keeps it, so that Enter there submits the field alone.
    property bool passesEnterOn: true
    property bool large: false
    property bool autofocus: false

    readonly property alias input: input
    readonly property bool showsError: rules.showsError

    /// The field has been left or submitted. The number may be wrong, and may be reported twice.
    signal reported(int number)
    /// Follows `reported`.
    signal enterPressed

    /// Drops what was typed and shows `selectedNumber` again.
    function revert() {
        rules.revert();
    }

    implicitWidth: large ? 60 : 30
    implicitHeight: Math.ceil(input.contentHeight) + 16

    // The list hangs below the field, so the field must first have found its place.
    Timer {
        running: root.autofocus
        interval: 0
        onTriggered: input.forceActiveFocus()
    }

    NumberPickerModel {
        id: rules

        enabled: root.enabled
        onReported: number => root.reported(number)
        onEnterPressed: root.enterPressed()
        onRefused: shake.restart()
        onTextReplaced: if (input.activeFocus) input.selectAll()
        onAccepted: {
            const next = root.advanceOnSubmit ? input.nextItemInFocusChain() : input;
            if (next === input)
                input.focus = false;
            else
                next.forceActiveFocus(Qt.TabFocusReason);
        }
    }

    Rectangle {
        id: box

        width: root.width
        height: root.height
        radius: root.large ? 6 : 4
        color: Theme.fieldFill
        border.color: root.showsError ? Theme.error : Theme.primary
        border.width: {
            if (input.activeFocus)
                return root.large ? 2.5 : 2;
            return !root.showsError ? 0 : root.large ? 2 : 1;
        }

        TextInput {
            id: input

            anchors.fill: parent
            horizontalAlignment: TextInput.AlignHCenter
            verticalAlignment: TextInput.AlignVCenter
            text: rules.text
            font: Fonts.get("45Light", root.large ? TextSize.massive : TextSize.medium)
            color: Theme.textOnSurface
            opacity: enabled ? 1 : 0.6
            selectionColor: Theme.selection
            selectedTextColor: color
            activeFocusOnTab: true
            inputMethodHints: Qt.ImhDigitsOnly
            validator: RegularExpressionValidator {
                regularExpression: /[0-9]{0,2}/
            }
            Accessible.role: Accessible.EditableText
            // Qt would give the keyboard back once the field is enabled again, and its list would open unasked.
            onEnabledChanged: if (!enabled) focus = false
            onTextEdited: rules.edit(text)
            onActiveFocusChanged: activeFocus ? selectAll() : rules.commit()
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Escape) {
                    focus = false;
                    event.accepted = true;
                } else if (root.advanceOnSubmit && (event.text === ":" || event.key === Qt.Key_Minus)) {
                    rules.submit();
                    event.accepted = true;
                } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                    rules.enter();
                    event.accepted = !root.passesEnterOn;
                }
            }
        }

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: input.forceActiveFocus()
        }
    }

    SequentialAnimation {
        id: shake

        NumberAnimation {
            target: box
            property: "x"
            from: 0
            to: root.width / 5
            duration: 500
            easing.type: Easing.InElastic
        }

        NumberAnimation {
            target: box
            property: "x"
            to: 0
            duration: 500
            easing.type: Easing.OutElastic
        }
    }

    FollowerModal {
        open: input.activeFocus
        // A card that stands above its row grows upwards when it shows a message, and takes the field with it.
        tracksAnchor: true
        onDismissed: input.focus = false

        SingleNumberPickerModal {
            picker: rules
        }
    }
}
