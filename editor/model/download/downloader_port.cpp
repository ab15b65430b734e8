#include "editor/model/download/downloader_port.hpp"

#include <array>

#include "driver/setup/vumo_setup.hpp"
#include "driver/vumo_driver.h"
#include "editor/model/host.hpp"
#include "editor/model/support/errors.hpp"
#include "editor/model/support/text/text.hpp"
#include "platform/settings/registry.hpp"

namespace vumo::editor {
namespace {

/// The driver takes these when it is given no network address.
constexpr const char* SerialPort = "COM1";
constexpr int BaudRate = 4800;

constexpr int OpenFailedMessage = 11;
constexpr int ValueOfFailedRead = 1;

TQualities QualityOf(int error) {
    return error == VUMO_OK ? qGood : qDeviceError;
}

TQualities Read(decltype(vumo_read_ram) read, int handle, TParameterKey key, int& value, int& error) {
    error = VUMO_OK;
    value = ValueOfFailedRead;
    read(handle, key.Group, key.Station, key.Parameter, &value, &error);
    return QualityOf(error);
}

TQualities Write(decltype(vumo_write_ram) write, int handle, TParameterKey key, int value, int& error) {
    error = VUMO_OK;
    write(handle, key.Group, key.Station, key.Parameter, value, &error);
    return QualityOf(error);
}

} // namespace

TVumoDownloaderPort::TVumoDownloaderPort() {
    const platform::RegistryKey setup(platform::RegistryRoot::User, driver::SetupKey);
    if (const auto written = setup.subkey(R"(DefaultDeviceSetup\NetSetup)").write("CompatibleMode", "True"); !written) {
        throw EModelError(QString::fromStdString(written.error().message));
    }
}

TVumoDownloaderPort::~TVumoDownloaderPort() {
    if (IsOpen()) {
        vumo_close(BusH);
    }
}

bool TVumoDownloaderPort::Open(bool showErrorMsg) {
    if (!IsOpen()) {
        BusH = vumo_open(ToCodePage(Settings.ServerAddress).constData(), Settings.NetPort, Settings.NetTimeout,
                         SerialPort, BaudRate);
    }
    if (BusH < 0) {
        if (showErrorMsg) {
            ShowOpenError();
        }
        return false;
    }
    ++VumoOpened;
    return true;
}

void TVumoDownloaderPort::ShowOpenError() const {
    std::array<char, VUMO_ERROR_TEXT_SIZE> reason{};
    vumo_error_text(BusH, reason.data());
    AddLogMessage({}, ltError, OpenFailedMessage,
                  QString("Failed to open the VUMO communication channel.\nIP: %1 port: %2\n\n"
                          "Windows error message:\n%3")
                      .arg(Settings.ServerAddress, QString::number(Settings.NetPort), FromCodePage(reason.data())),
                  true);
}

QString TVumoDownloaderPort::LastErrorText() const {
    std::array<char, VUMO_ERROR_TEXT_SIZE> text{};
    vumo_error_text(FLastError, text.data());
    return FromCodePage(text.data());
}

void TVumoDownloaderPort::Close() {
    if (IsOpen() && --VumoOpened == 0) {
        vumo_close(BusH);
    }
}

QString TVumoDownloaderPort::Enquiry(int group, int station) const {
    std::array<char, VUMO_ENQUIRY_SIZE> reply{};
    FLastError = VUMO_OK;
    vumo_enquiry(BusH, group, station, reply.data(), &FLastError);
    return FLastError == VUMO_OK ? FromCodePage(reply.data()) : "Device Error";
}

TQualities TVumoDownloaderPort::ReadVumoPar(TParameterKey key, int& value) const {
    return Read(vumo_read_ram, BusH, key, value, FLastError);
}

TQualities TVumoDownloaderPort::WriteVumoPar(TParameterKey key, int value) const {
    return Write(vumo_write_ram, BusH, key, value, FLastError);
}

TQualities TVumoDownloaderPort::ReadVumoParEE(TParameterKey key, int& value) const {
    return Read(vumo_read_eeprom, BusH, key, value, FLastError);
}

TQualities TVumoDownloaderPort::WriteVumoParEE(TParameterKey key, int value) const {
    return Write(vumo_write_eeprom, BusH, key, value, FLastError);
}

} // namespace vumo::editor
