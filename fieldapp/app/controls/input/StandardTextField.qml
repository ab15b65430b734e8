pragma ComponentBehavior: Bound

import QtQuick
import Vumo.Field

/// The single-line input of all forms. Give it a width. Bind `text` to the view-model and pass `edited` back to it.
Item {
    id: root

    property alias text: input.text
    property string label
    property string helpText
    /// Replaces the help line; empty for none.
    property string errorText
    property string suffixText
    /// Decides which edits the field takes: by default those that keep to one line; or an `IpAddressFormatter`, a
    /// `DeviceTypeFormatter`, or a `TextFilter` with a `maximumLength`. An edit is taken whole or not at all.
    property alias formatter: input.validator
    /// Texts to offer while the user types.
    property var suggestions: []
    /// No room is kept for the help line.
    property bool compact: false
    property bool denseSpacing: false
    /// An item whose click does not take the focus from the field, as every other click does.
    property Item companion: null

    /// For the selection and `forceActiveFocus()`.
    readonly property alias input: input
    readonly property bool focused: input.activeFocus

    /// The user has changed the text, or picked a suggestion.
    signal edited(string text)
    /// Enter.
    signal submitted(string text)
    signal focusLost

    implicitHeight: compact ? frame.height : 69
    onFocusedChanged: {
        list.picked = false;
        if (!focused)
            focusLost();
    }

    FieldFrame {
        id: frame

        width: root.width
        height: root.denseSpacing ? input.contentHeight + 12 : 45
        label: root.label
        labelFloats: root.focused || input.text !== ""
        focused: root.focused
        helpText: root.compact ? "" : root.helpText
        errorText: root.errorText

        TextInput {
            id: input

            anchors.fill: parent
            anchors.leftMargin: root.denseSpacing ? 4 : frame.inset
            anchors.rightMargin: anchors.leftMargin + suffix.width
            topPadding: root.label === "" ? 0 : 15
            verticalAlignment: TextInput.AlignVCenter
            clip: true
            font: Fonts.get("45Light", TextSize.medium)
            color: enabled ? Theme.textOnSurface : Theme.deEmphasised
            selectionColor: Theme.selection
            selectedTextColor: color
            selectByMouse: true
            activeFocusOnTab: true
            inputMethodHints: Qt.ImhNoPredictiveText
            validator: TextFilter {}
            Accessible.role: Accessible.EditableText
            Accessible.name: root.label
            Keys.onEscapePressed: focus = false
            Keys.onReturnPressed: root.submitted(text)
            Keys.onEnterPressed: root.submitted(text)
            // Qt would give the keyboard back once the field is enabled again, and its list would open unasked.
            onEnabledChanged: if (!enabled) focus = false
            onTextEdited: {
                if (list.picking)
                    return;
                list.picked = false;
                root.edited(text);
            }

            HoverHandler {
                cursorShape: input.enabled ? Qt.IBeamCursor : Qt.ArrowCursor
            }
        }

        StandardText {
            id: suffix

            anchors.right: parent.right
            anchors.rightMargin: frame.inset
            anchors.baseline: input.baseline
            visible: frame.labelFloats
            text: root.suffixText
            color: Theme.hint
        }
    }

    FollowerModal {
        id: list

        readonly property var options: matcher.matching(input.text, root.suggestions)
        property bool picked: false
        property bool picking: false

        // Edits the text rather than assigning it, which would break the owner's binding.
        function pick(value: string) {
            picking = true;
            input.remove(0, input.length);
            input.insert(0, value);
            picking = false;
            picked = true;
            root.edited(value);
        }

        anchor: frame
        open: root.focused && !picked && options.length > 0
        blocksWindow: false

        OptionList {
            labels: list.options
            onPicked: index => list.pick(list.options[index])
        }
    }

    TapRegion {
        active: root.focused
        items: [frame, list.item, root.companion]
        onTappedOutside: input.focus = false
    }

    Suggestions {
        id: matcher
    }
}
