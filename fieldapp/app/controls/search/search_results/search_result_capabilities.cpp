#include "fieldapp/app/controls/search/search_results/search_result_capabilities.hpp"

#include "fieldapp/app/controls/module_table/row_modal_controller.hpp"
#include "fieldapp/app/vumo/controller/vumo_controller.hpp"
#include "fieldapp/app/vumo/device_constants.hpp"

namespace vumo::field {

ModuleCapabilities searchResultCapabilities(SearchResultId id, const VumoState& state, VumoController& controller,
                                            RowModalController& rowModal) {
    using Action = ModuleCapabilities::Action;
    const auto command = [&](bool isOffered, void (VumoController::*operation)(SearchResultId)) {
        return isOffered ? Action([&controller, operation, id] { (controller.*operation)(id); }) : Action();
    };
    const auto modal = [&](bool isOffered, const char* name) {
        return isOffered ? Action([&rowModal, name, id] { rowModal.openModal(name, id.value); }) : Action();
    };

    const auto* module = state.getFoundSearchResult(id);
    const auto device = module ? module->device : DeviceRecord();
    const bool isFree = !state.isBlocked();
    const bool isUsable = isFree && module;
    const bool isWindowOpen = state.dffIsOpen(id);
    const bool isIdentifying = state.identifyingModule() == id;
    const bool blinksByItself = module && module->isReversedIdentifying();

    return {
        // Open windows block the bus, but not for one another.
        .openDff =
            command(module && !isWindowOpen && (isFree || state.anyDffOpen()), &VumoController::openSearchResultDff),
        .closeDff = command(isWindowOpen, &VumoController::closeSearchResultDff),
        .modifyAddress = modal(isUsable, "changeAddress"),
        // Also for a double address: blinking is how its modules are found.
        .identify = command(isFree && !isIdentifying && !blinksByItself && isIdentifyCompatible(device.deviceType),
                            &VumoController::identify),
        .stopIdentifying = isIdentifying ? Action([&controller] { controller.stopIdentifying(); })
                                         : command(blinksByItself, &VumoController::stopReversedIdentifying),
        .runFunctionTest =
            command(isUsable && isStatusBitCompatible(device.deviceType), &VumoController::runFunctionTest),
        .resetSmokeDetector = command(isUsable && readsTrue(module->statusBits, PrimaryStatusBit::sdSmokeDetected),
                                      &VumoController::resetSmokeDetector),
        .setDamperFunction = modal(isUsable && !supportedDamperFunctions(device.deviceType, device.variant).empty(),
                                   "setDamperFunction"),
        .refreshData = command(isFree, &VumoController::refreshSearchResultData),
    };
}

} // namespace vumo::field
