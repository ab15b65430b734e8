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

/// Whether the registry holds a value that the property takes, tried on `scratch`, a property of the same path. A value
/// that is missing, of another type or invalid got its default when the setup was loaded.
bool HoldsUsableValue(const TProperty& property, const TProperty& scratch) {
    const auto path = property.Path();
    const auto text = platform::RegistryKey(platform::RegistryRoot::User, SetupKey)
                          .subkey(path.substr(0, path.size() - property.Name().size()))
                          .read_text(property.Name());
    return text && scratch.SetText(*text);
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
    TVumoSetup scratch;
    const auto properties = present.Properties();
    const auto scratchProperties = scratch.Properties();
    TStructuredData changes;
    for (std::size_t index = 0; index < properties.size(); ++index) {
        const auto& property = properties[index];
        // A value that could not be used is stored again too, or its problem would be reported at every start.
        if (property.Text() != before.ReadString(property.Path()) ||
            !HoldsUsableValue(property, scratchProperties[index])) {
            changes.WriteString(property.Path(), property.Text());
        }
    }
    return TRegistryStructuredDataStorage(onProblem).Save("", SetupKey, changes);
}

} // namespace vumo::driver
