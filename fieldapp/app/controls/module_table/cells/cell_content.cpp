#include "fieldapp/app/controls/module_table/cells/cell_content.hpp"

#include <map>

#include "fieldapp/app/vumo/addresses.hpp"
#include "fieldapp/app/vumo/device_constants.hpp"

namespace vumo::field {

ValidCellContent ValidCellContent::normal(const QString& text, const QString& tooltip) {
    return {.text = text, .tooltip = tooltip};
}

ValidCellContent ValidCellContent::address(Address address) {
    return normal(QString::fromStdString(toAddressStr(address)));
}

ValidCellContent ValidCellContent::product(const DeviceRecord& device) {
    const auto& [type, option, variant] = device;
    if (!type) {
        return normal("UNKNOWN");
    }
    auto name = QString::fromStdString(type->getDisplayName(variant, option));
    if (getModuleKind(type) == ModuleKind::IO) {
        name += " (I/O)";
    }
    const auto function = bus::damper_function_from_option(option);
    if (function && isDamperFunctionCompatible(type)) {
        return normal(name, "Damper function: " + damperFunctionName(*function));
    }
    return normal(name, QString::fromStdString(type->getFullArticle(variant, option)));
}

ValidCellContent ValidCellContent::notApplicable() {
    return {.text = "n\u2009/\u2009a", .emphasis = CellContentEmphasis::deemphasized};
}

ValidCellContent ValidCellContent::notRead() {
    return {.emphasis = CellContentEmphasis::deemphasized};
}

QString damperFunctionName(DamperFunction function) {
    static const std::map<DamperFunction, const char*> names{
        {DamperFunction::Fire, "Fire damper"},
        {DamperFunction::Evacuation, "Evacuation damper"},
        {DamperFunction::RegulatingFire, "Regulating fire damper"},
        {DamperFunction::Regulating, "Regulating damper"},
        {DamperFunction::SmokeControl, "Smoke control damper"},
    };
    return names.at(function);
}

} // namespace vumo::field
