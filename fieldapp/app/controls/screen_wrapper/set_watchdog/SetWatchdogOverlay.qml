import Vumo.Field

/// Covers its children while the watchdog modal is open.
BaseScreenOverlayWrapper {
    show: watchdog.isOpen
    overlay: SetWatchdogModal {}

    SetWatchdogModel {
        id: watchdog
    }
}
