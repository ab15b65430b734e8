#include "driver/setup/vumo_setup.hpp"

#include "platform/settings/registry.hpp"

namespace vumo::driver {
namespace {

TStructuredData ToTree(TVumoSetup setup) {
    TStructuredData tree;
    for (const auto& property : setup.Properties()) {
        tree.WriteString(property.Path(), property.Text());
    }
    return tree;
}

bool IsMissingInRegistry(const TProperty& property) {
    const auto path = property.Path();
    const auto value = platform::RegistryKey(platform::RegistryRoot::User, SetupKey)
                           .subkey(path.substr(0, path.size() - property.Name().size()))
                           .read(property.Name());
    return !value && value.error().is_not_found();
}

} // namespace

std::vector<TProperty> TVumoSetup::Properties() {
    auto& net = DefaultDeviceSetup.NetSetup;
    auto& serial = DefaultDeviceSetup.SerialSetup;
    return {
        {R"(DefaultDeviceSetup\CommDelay)", &DefaultDeviceSetup.CommDelay},
        {R"(DefaultDeviceSetup\CommMode)", &DefaultDeviceSetup.CommMode},
        {R"(DefaultDeviceSetup\NetSetup\CompatibleMode)", &net.CompatibleMode},
        {R"(DefaultDeviceSetup\NetSetup\NetTimeout)", &net.NetTimeout},
        {R"(DefaultDeviceSetup\NetSetup\PortNumber)", &net.PortNumber},
        {R"(DefaultDeviceSetup\NetSetup\ServerAddress)", &net.ServerAddress},
        {R"(DefaultDeviceSetup\SerialSetup\Advanced\AutoEchoDetect)", &serial.Advanced.AutoEchoDetect},
        {R"(DefaultDeviceSetup\SerialSetup\Advanced\CommFormat)", &serial.Advanced.CommFormat},
        {R"(DefaultDeviceSetup\SerialSetup\Advanced\Repeats)", &serial.Advanced.Repeats},
        {R"(DefaultDeviceSetup\SerialSetup\Advanced\Timeout)", &serial.Advanced.Timeout},
        {R"(DefaultDeviceSetup\SerialSetup\Baudrate)", &serial.Baudrate},
        {R"(DefaultDeviceSetup\SerialSetup\CommPort)", &serial.CommPort},
        {R"(General\CycleTimeAddress\GroupAdress)", &General.CycleTimeAddress.GroupAdress},
        {R"(General\CycleTimeAddress\ParameterNr)", &General.CycleTimeAddress.ParameterNr},
        {R"(General\CycleTimeAddress\StationAddress)", &General.CycleTimeAddress.StationAddress},
        {R"(General\ErrorTimeout)", &General.ErrorTimeout},
        {R"(General\ShortedTimeout)", &General.ShortedTimeout},
        {R"(General\UseCompression)", &General.UseCompression},
        {R"(TrayIcon\Visible)", &TrayIcon.Visible},
        {"UseDefaultSetup", &UseDefaultSetup},
    };
}

TVumoSetup TVumoSetup::LoadFromRegistry(const TProblemHandler& onProblem) {
    TStructuredData tree;
    TRegistryStructuredDataStorage(onProblem).Load(SetupKey, "", tree);

    TVumoSetup setup;
    for (const auto& property : setup.Properties()) {
        if (!property.SetText(tree.ReadString(property.Path(), property.Text()))) {
            onProblem(std::string(InvalidPropertyValue) + '\n' + std::string(property.Path()));
        }
    }
    return setup;
}

bool TVumoSetup::SaveInRegistry(const TProblemHandler& onProblem) const {
    return TRegistryStructuredDataStorage(onProblem).Save("", SetupKey, ToTree(*this));
}

bool TVumoSetup::SaveChangesInRegistry(const TVumoSetup& loaded, const TProblemHandler& onProblem) const {
    const auto before = ToTree(loaded);
    auto present = *this;
    TStructuredData changes;
    for (const auto& property : present.Properties()) {
        if (property.Text() != before.ReadString(property.Path()) || IsMissingInRegistry(property)) {
            changes.WriteString(property.Path(), property.Text());
        }
    }
    return TRegistryStructuredDataStorage(onProblem).Save("", SetupKey, changes);
}

} // namespace vumo::driver
