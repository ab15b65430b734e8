pragma ComponentBehavior: Bound

import QtQuick
import Vumo.Field

/// Shows and tells what to do next.
Column {
    id: root

    width: 312
    spacing: 6

    SeqAddrInfoModel {
        id: info

        onPhaseStarted: (picture.item as Timeline)?.restart()
    }

    Rectangle {
        width: root.width
        height: 129
        radius: 8
        color: Theme.surfaceContainer

        Loader {
            id: picture

            objectName: "seqAddrPicture"
            sourceComponent: {
                switch (info.infoStatus) {
                case SeqAddrInfoModel.AddressingStart: return addressingStart;
                case SeqAddrInfoModel.ModuleAddressed: return moduleAddressed;
                case SeqAddrInfoModel.Waiting: return waiting;
                default: return null;
                }
            }
        }
    }

    StandardText {
        objectName: "seqAddrText"
        width: root.width
        height: 57
        text: info.text
        textFormat: Text.StyledText
        wrapMode: Text.Wrap
        lineHeightMode: Text.FixedHeight
        lineHeight: 1.2 * size
    }

    StandardText {
        objectName: "seqAddrSkipped"
        width: root.width
        visible: text !== ""
        text: info.skippedText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        size: TextSize.small
        color: Theme.warning
    }

    Component {
        id: addressingStart

        AddressingStartAnimation {}
    }

    Component {
        id: moduleAddressed

        ModuleAddressedAnimation {
            address: info.takenAddress
        }
    }

    Component {
        id: waiting

        WaitingAnimation {}
    }
}
