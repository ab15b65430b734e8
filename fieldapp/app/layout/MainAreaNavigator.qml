import QtQuick
import Vumo.Field

/// The current screen under the chain of overlays. Each overlay covers all that is nested in it.
Item {
    ChangelogPopup {
        AddDff {
            SetWatchdogOverlay {
                UploadCfgPopup {
                    ResetDetectorsOverlay {
                        PageStack {}
                    }
                }
            }
        }
    }
}
