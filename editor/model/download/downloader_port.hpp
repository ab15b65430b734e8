#pragma once

#include <QString>

#include "driver/vumo_driver.h"
#include "editor/model/control/parameter_cache.hpp"

namespace vumo::editor {

/// Where the central unit is on the network.
struct TNetSettings {
    QString ServerAddress;
    int NetPort = 0;
    /// Milliseconds.
    int NetTimeout = 0;
};

/// A channel of the bus driver, open from the first Open to the matching last Close.
class TVumoDownloaderPort {
public:
    /// Puts the driver into its compatible mode. Throws EModelError when its setup cannot be written.
    TVumoDownloaderPort();
    ~TVumoDownloaderPort();

    TVumoDownloaderPort(const TVumoDownloaderPort&) = delete;
    TVumoDownloaderPort& operator=(const TVumoDownloaderPort&) = delete;

    /// Read when the channel is opened.
    TNetSettings Settings;

    bool Open(bool showErrorMsg);
    void Close();
    bool IsOpen() const { return VumoOpened > 0; }

    /// "Device Error" when the module does not answer.
    QString Enquiry(int group, int station) const;
    /// These two reach the module's RAM.
    TQualities ReadVumoPar(TParameterKey key, int& value) const;
    TQualities WriteVumoPar(TParameterKey key, int value) const;
    /// These two reach its EEPROM.
    TQualities ReadVumoParEE(TParameterKey key, int& value) const;
    TQualities WriteVumoParEE(TParameterKey key, int value) const;
    /// The driver's answer to the last read or write, a VumoError. A call that it refuses never reached the bus.
    int LastError() const { return FLastError; }
    /// The driver's own words for LastError.
    QString LastErrorText() const;

private:
    void ShowOpenError() const;

    int BusH = -1;
    int VumoOpened = 0;
    /// A record of what the calls answered, not a state of the channel.
    mutable int FLastError = VUMO_OK;
};

} // namespace vumo::editor
