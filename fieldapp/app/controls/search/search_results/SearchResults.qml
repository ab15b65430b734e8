pragma ComponentBehavior: Bound

import QtQuick
import Vumo.Field

/// What the last search found, or a line that says why there is nothing.
Item {
    StandardText {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: results.isEmpty
        text: results.emptyText
    }

    StandardText {
        id: cutShort

        objectName: "searchCutShort"
        width: parent.width
        visible: !results.isEmpty && text !== ""
        text: results.cutShortText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        size: TextSize.small
        color: Theme.error
    }

    Loader {
        anchors.fill: parent
        anchors.topMargin: cutShort.visible ? cutShort.height + 6 : 0
        active: !results.isEmpty

        sourceComponent: ModuleTable {
            table: results
            modals: ({ changeAddress: changeAddress, setDamperFunction: setDamperFunction })
        }
    }

    Component {
        id: changeAddress

        ChangeAddress {
            table: results
        }
    }

    Component {
        id: setDamperFunction

        SetDamperFunction {
            table: results
        }
    }

    SearchResultsModel {
        id: results
    }
}
