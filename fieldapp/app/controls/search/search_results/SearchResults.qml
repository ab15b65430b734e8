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

    Loader {
        anchors.fill: parent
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
