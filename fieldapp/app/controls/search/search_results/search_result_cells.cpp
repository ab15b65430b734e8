#include "fieldapp/app/controls/search/search_results/search_result_cells.hpp"

#include <QStringList>
#include <utility>

#include "fieldapp/app/controls/info_bar/info_bar_messages.hpp"
#include "fieldapp/app/vumo/device_constants.hpp"

namespace vumo::field {
namespace {

constexpr int allFireCells = 0;

constexpr const char* missingDamperTooltip =
    "This damper module is not included in the smoke control configuration. The configuration needs to be updated "
    "via the VU:KORVEN or Smoke Configurator.";
constexpr const char* ioAsDamperTooltip =
    "This I/O module is in the smoke config as a damper module. Either this module has the wrong address or the "
    "smoke control configuration needs to be updated.";
constexpr const char* misplacedModuleTooltip =
    "This module is in the smoke config but should not be. Either this module has the wrong address or the smoke "
    "control configuration needs to be updated.";

constexpr const char* wordOtherwiseTooltip =
    "This module holds another value than the one written for its address. Change its address again to write the value "
    "meant.";

/// The "(i)" points to the tooltip.
ValidCellContent warning(const QString& text, const char* tooltip) {
    return {.text = text + " (i)", .emphasis = CellContentEmphasis::warning, .tooltip = tooltip};
}

std::set<int> fireCellsOf(const std::map<int, std::set<Address>>& modulesByFireCell, Address address) {
    std::set<int> fireCells;
    for (const auto& [fireCell, modules] : modulesByFireCell) {
        if (modules.contains(address)) {
            fireCells.insert(fireCell);
        }
    }
    return fireCells;
}

/// Empty for a module that the configuration does not name.
QString membershipText(std::set<int> fireCells, const std::set<int>& ioFireCells, bool isInUserLogic) {
    if (ioFireCells.contains(allFireCells)) {
        return "All";
    }
    fireCells.insert(ioFireCells.begin(), ioFireCells.end());
    QStringList numbers;
    for (const int fireCell : fireCells) {
        numbers.append(QString::number(fireCell));
    }
    return numbers.isEmpty() && isInUserLogic ? "In config" : numbers.join(", ");
}

ValidCellContent watchdogContent(const QString& seconds, ModuleKind kind) {
    if (seconds == "0") {
        const bool isDamper = kind == ModuleKind::Damper;
        return {.text = "None", .emphasis = isDamper ? CellContentEmphasis::warning : CellContentEmphasis::normal};
    }
    return ValidCellContent::normal(seconds + (seconds == "1" ? " second" : " seconds"));
}

CellValue parameterContent(const FoundSearchResult& module, ParameterField field) {
    if (!moduleSupportsParamField(module.device.deviceType, field)) {
        return ValidCellContent::notApplicable();
    }
    const auto entry = module.paramFields.find(field);
    if (entry == module.paramFields.end()) {
        return ValidCellContent::notRead();
    }
    if (!entry->second) {
        return std::unexpected(entry->second.error());
    }
    const auto text = QString::fromStdString(*entry->second);
    return field == ParameterField::watchdog ? watchdogContent(text, getModuleKind(module.device.deviceType))
                                             : ValidCellContent::normal(text);
}

} // namespace

bool hasVr2CentralUnit(const VumoState& state) {
    return state.centralUnitInfo() && state.centralUnitInfo()->type == KnownDeviceType::vr2;
}

const Vr2Config* vr2ConfigOf(const VumoState& state) {
    const auto& centralUnit = state.centralUnitInfo();
    return centralUnit && centralUnit->vr2Config ? &*centralUnit->vr2Config : nullptr;
}

ValidCellContent fireCellContent(const Vr2Config* config, Address address, const std::optional<VumoDeviceType>& type) {
    // What is missing from a reading that broke off may well be in the central unit.
    if (!config || config->failedToFinish) {
        return {.text = "Unknown", .emphasis = CellContentEmphasis::deemphasized};
    }
    if (!config->finishedReading()) {
        return ValidCellContent::notRead();
    }
    const auto damperFireCells = fireCellsOf(config->fireCellDamperModules, address);
    const auto membership = membershipText(damperFireCells, fireCellsOf(config->comListModules, address),
                                           config->userLogicModules.contains(address));
    const bool isListedAsDamper = !damperFireCells.empty();
    const auto plain = ValidCellContent::normal(membership.isEmpty() ? "Not in config" : membership);

    switch (getModuleKind(type)) {
    case ModuleKind::Damper:
        return isListedAsDamper ? plain : warning("Not in config", missingDamperTooltip);
    case ModuleKind::IO:
        return isListedAsDamper ? warning(membership, ioAsDamperTooltip) : plain;
    case ModuleKind::General:
        return membership.isEmpty() ? ValidCellContent::notApplicable() : warning(membership, misplacedModuleTooltip);
    case ModuleKind::Unknown:
        return plain;
    }
    std::unreachable();
}

CellValue getTextValue(const VumoState& state, SearchResultId id, TextColumn column) {
    const auto* result = state.getSearchResult(id);
    if (!result) {
        return ValidCellContent::notApplicable();
    }
    const auto address = moduleIdentifierOf(*result).address();
    if (column == TextColumn::address) {
        // Where two modules answer, the words meant of one are not the row's.
        if (std::holds_alternative<FoundSearchResult>(*result) && !state.meantWordsAt(address).empty()) {
            auto content = ValidCellContent::address(address);
            return warning(*content.text, wordOtherwiseTooltip);
        }
        return ValidCellContent::address(address);
    }
    const auto* module = std::get_if<FoundSearchResult>(result);
    if (column == TextColumn::product) {
        return module ? CellValue(ValidCellContent::product(module->device))
                      : std::unexpected(VumoCommunicationError::doubleAddressing);
    }
    if (!module) {
        return ValidCellContent::notApplicable();
    }
    if (column == TextColumn::fireCell) {
        return fireCellContent(vr2ConfigOf(state), address, module->device.deviceType);
    }
    const auto field = textColumnToParameterField(column);
    return field ? parameterContent(*module, *field) : ValidCellContent::notRead();
}

CellValue withHeldCommands(const VumoState& state, SearchResultId id, TextColumn column, CellValue value) {
    const auto* module = state.getFoundSearchResult(id);
    const auto& notKept = state.commandsNotKept();
    if (column != TextColumn::address || !value || !module || !notKept) {
        return value;
    }
    const auto held = std::ranges::find(*notKept, module->moduleIdentifier.address(), &CommandsNotKept::module);
    if (held == notKept->end()) {
        return value;
    }
    const QString text = "This module holds commands that were not sent: " + differingCommands(*held) +
                         ". This stays until a function test or a detector reset reads them back as sent.";
    // One "(i)" points to every tooltip of the cell.
    auto marked = value->text.value_or("");
    if (!marked.endsWith(" (i)")) {
        marked += " (i)";
    }
    return ValidCellContent{.text = marked,
                            .emphasis = CellContentEmphasis::warning,
                            .tooltip = value->tooltip.isEmpty() ? text : value->tooltip + "\n" + text};
}

StatusBitValue getStatusValue(const VumoState& state, SearchResultId id, PrimaryStatusBit bit) {
    const auto* module = state.getFoundSearchResult(id);
    if (!module || !isStatusBitCompatible(module->moduleIdentifier.presumedType())) {
        return std::optional(false);
    }
    const auto entry = module->statusBits.find(bit);
    if (entry == module->statusBits.end()) {
        return std::nullopt;
    }
    if (!entry->second) {
        return std::unexpected(entry->second.error());
    }
    return std::optional(*entry->second);
}

} // namespace vumo::field
