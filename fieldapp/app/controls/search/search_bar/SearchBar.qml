import QtQuick
import Vumo.Field

/// All that is set before and around a search, above the button that starts it. The cards can be folded away.
Column {
    id: root

    readonly property int cardHeight: 117

    spacing: 12

    Flow {
        width: root.width
        visible: !bar.isMinimized
        spacing: 12

        SearchOptions {
            height: root.cardHeight
            bar: bar
        }

        DisplayOptions {
            height: root.cardHeight
            bar: bar
        }

        StatusFlagOptions {
            height: root.cardHeight
            bar: bar
        }

        ModuleCountSummary {
            height: root.cardHeight
            cells: counts.cells
        }

        Commands {
            height: root.cardHeight
            disabled: bar.isBlocked
            hasDamperWithoutWatchdog: counts.hasDamperWithoutWatchdog
        }
    }

    ButtonBar {
        width: root.width
        bar: bar
    }

    SearchBarModel {
        id: bar
    }

    ModuleCountModel {
        id: counts
    }
}
