# The window: the QML module Vumo.Field with its view-models, and the program.
#
# The QML is compiled when it is loaded rather than by the build, so a change to a view costs only a link.

find_package(Qt6 6.4 REQUIRED COMPONENTS Qml Quick Svg)

# Views (.qml) and view-models (.cpp, each with its header), by what they make up.
set(ui_files
    # The window and its layout
    controls/window/ResizeBorder.qml
    controls/window/TitleBar.qml
    controls/window/WindowDragArea.qml
    controls/window/window_model.cpp
    layout/BaseLayout.qml
    layout/MainAreaNavigator.qml
    layout/PageStack.qml
    layout/navigation_model.cpp
    window/guarded_application.cpp
    window/main_window.cpp
    window/version.cpp
    window/view_model.cpp

    # Theme and text
    controls/text/BoldCondensedObliqueText.qml
    controls/text/BoldText.qml
    controls/text/FatTitleText.qml
    controls/text/MediumText.qml
    controls/text/RomanText.qml
    controls/text/SelectableText.qml
    controls/text/StandardCondensedText.qml
    controls/text/StandardText.qml
    controls/text/TerminalText.qml
    controls/text/ThinText.qml
    styles/ContextMenu.qml
    styles/ContextMenuButton.qml
    styles/Icon.qml
    styles/ProgramIcon.qml
    styles/Shadow.qml
    styles/TextSize.qml
    styles/Theme.qml
    styles/fonts.cpp
    styles/icon_provider.cpp

    # Controls
    controls/ScrollArea.qml
    controls/StandardProgressIndicator.qml
    controls/StandardScrollBar.qml
    controls/buttons/CloseModalButton.qml
    controls/buttons/LinkButton.qml
    controls/buttons/Pressable.qml
    controls/buttons/StandardIconButton.qml
    controls/buttons/StandardTextButton.qml
    controls/buttons/TextLink.qml
    controls/buttons/link_model.cpp
    controls/cards/BaseCard.qml
    controls/cards/FormCard.qml
    controls/cards/OverlayCard.qml
    controls/communication_error_text.cpp
    controls/divider/StandardDivider.qml
    controls/input/ChoiceRow.qml
    controls/input/FieldFrame.qml
    controls/input/OptionList.qml
    controls/input/SingleNumberPickerModal.qml
    controls/input/StandardCheckbox.qml
    controls/input/StandardDropdownButton.qml
    controls/input/StandardRadio.qml
    controls/input/StandardSwitch.qml
    controls/input/StandardTextField.qml
    controls/input/TypeableSingleNumberPicker.qml
    controls/input/number_picker_model.cpp
    controls/input/suggestions.cpp
    controls/modal/FollowerModal.qml
    controls/modal/InputBarrier.qml
    controls/modal/follower_placement.cpp
    controls/modal/tap_region.cpp
    controls/screen_wrapper/BaseScreenOverlayWrapper.qml
    controls/screen_wrapper/ConnectionRequiredWrapper.qml
    controls/screen_wrapper/ScreenBlur.qml
    controls/tooltip/CursorPositionTooltip.qml
    controls/tooltip/StaticPositionTooltip.qml
    controls/tooltip/TooltipContent.qml
    controls/tooltip/TooltipText.qml
    controls/tooltip/tooltip_model.cpp
    input/text_formatters.cpp
    input/text_validators.cpp

    # Side bar, info bar and error dialog
    controls/error_dialog/ErrorDialog.qml
    controls/error_dialog/error_dialog_model.cpp
    controls/info_bar/InfoBar.qml
    controls/info_bar/info_bar_messages.cpp
    controls/info_bar/info_bar_model.cpp
    controls/navigation_controls/FeedbackInfo.qml
    controls/navigation_controls/SideBar.qml
    controls/navigation_controls/SideBarButton.qml
    controls/navigation_controls/feedback_model.cpp
    controls/navigation_controls/side_bar_model.cpp

    # Animated drawings
    animations/AddressingStartAnimation.qml
    animations/BusDrawing.qml
    animations/DamperDrawing.qml
    animations/FunctionTestAnimation.qml
    animations/FunctionTestFailAnimation.qml
    animations/FunctionTestSuccessAnimation.qml
    animations/IdentifyQx2Animation.qml
    animations/IdentifyQx3Animation.qml
    animations/ModuleAddressedAnimation.qml
    animations/ModuleDrawing.qml
    animations/OutcomeBadge.qml
    animations/RowAnimation.qml
    animations/Timeline.qml
    animations/WaitingAnimation.qml

    # The overlays of the main area
    controls/input/file_upload_box/FilePicker.qml
    controls/input/file_upload_box/FileUploadBox.qml
    controls/screen_wrapper/ModalButtons.qml
    controls/screen_wrapper/OutcomeMessage.qml
    controls/screen_wrapper/add_dff/AddDff.qml
    controls/screen_wrapper/add_dff/AddDffHelp.qml
    controls/screen_wrapper/add_dff/AddDffModal.qml
    controls/screen_wrapper/add_dff/add_dff_model.cpp
    controls/screen_wrapper/reset_detectors/ResetDetectorsOverlay.qml
    controls/screen_wrapper/reset_detectors/reset_detectors_model.cpp
    controls/screen_wrapper/set_watchdog/SetWatchdogModal.qml
    controls/screen_wrapper/set_watchdog/SetWatchdogOverlay.qml
    controls/screen_wrapper/set_watchdog/set_watchdog_model.cpp
    controls/screen_wrapper/upload_cfg/UploadCfgPopup.qml
    controls/screen_wrapper/upload_cfg/upload_cfg_model.cpp

    # The connect screen
    controls/setup/central_unit/CentralUnit.qml
    controls/setup/central_unit/CentralUnitCard.qml
    controls/setup/central_unit/IpAddress.qml
    controls/setup/central_unit/StatusRow.qml
    controls/setup/central_unit/StatusTable.qml
    controls/setup/central_unit/UpdateHighlighter.qml
    controls/setup/central_unit/central_unit_model.cpp
    controls/setup/central_unit/ip_address_model.cpp
    controls/setup/central_unit/status_value_model.cpp
    controls/setup/connection/Connection.qml
    controls/setup/connection/ConnectionForm.qml
    controls/setup/connection/ConnectionTypeButton.qml
    controls/setup/connection/PingOutput.qml
    controls/setup/connection/connection_form_model.cpp
    controls/setup/connection/ping_model.cpp
    controls/setup/connection/serial_ports_model.cpp
    screens/ConnectScreen.qml

    # Address pickers and the module table
    controls/input/address_picker/AddressPicker.qml
    controls/input/address_picker/AddressRangePicker.qml
    controls/input/address_picker/address_picker_model.cpp
    controls/module_table/ModuleTable.qml
    controls/module_table/cells/CellTooltip.qml
    controls/module_table/cells/CommunicationErrorTooltip.qml
    controls/module_table/cells/StatusBitCell.qml
    controls/module_table/cells/StatusStrip.qml
    controls/module_table/cells/StatusUpdatingIndicator.qml
    controls/module_table/cells/TextCell.qml
    controls/module_table/cells/cell_content.cpp
    controls/module_table/cells/cell_models.cpp
    controls/module_table/columns/StatusBitTitleCell.qml
    controls/module_table/columns/TitleCell.qml
    controls/module_table/columns/TitleRow.qml
    controls/module_table/columns/status_column_model.cpp
    controls/module_table/columns/table_columns.cpp
    controls/module_table/columns/text_column_model.cpp
    controls/module_table/event_fade.cpp
    controls/module_table/module_table_model.cpp
    controls/module_table/row_list_model.cpp
    controls/module_table/row_modal_controller.cpp
    controls/module_table/rows/DummyResultRow.qml
    controls/module_table/rows/ModuleRow.qml
    controls/module_table/rows/ResultContextMenuButton.qml
    controls/module_table/rows/RowMenu.qml
    controls/module_table/rows/RowPrefix.qml
    controls/module_table/rows/module_row_model.cpp
    controls/module_table/rows/row_menu_model.cpp

    # The search screen
    controls/search/result_row_modals/ChangeAddress.qml
    controls/search/result_row_modals/RowModalCard.qml
    controls/search/result_row_modals/SetDamperFunction.qml
    controls/search/result_row_modals/change_address_model.cpp
    controls/search/result_row_modals/row_modal_model.cpp
    controls/search/result_row_modals/set_damper_function_model.cpp
    controls/search/search_bar/ButtonBar.qml
    controls/search/search_bar/Commands.qml
    controls/search/search_bar/DisplayOptions.qml
    controls/search/search_bar/ModuleCountSummary.qml
    controls/search/search_bar/SearchBar.qml
    controls/search/search_bar/SearchOptions.qml
    controls/search/search_bar/StatusFlagOptions.qml
    controls/search/search_bar/commands_model.cpp
    controls/search/search_bar/module_count_model.cpp
    controls/search/search_bar/search_bar_model.cpp
    controls/search/search_results/SearchResults.qml
    controls/search/search_results/search_result_capabilities.cpp
    controls/search/search_results/search_result_cells.cpp
    controls/search/search_results/search_results_model.cpp
    screens/SearchScreen.qml

    # The addressing screen
    screens/SeqAddrScreen.qml
    screens/seq_addr/SeqAddrCard.qml
    screens/seq_addr/SeqAddrInfo.qml
    screens/seq_addr/seq_addr_info_model.cpp
    screens/seq_addr/seq_addr_model.cpp
    screens/seq_addr/seq_addr_results_model.cpp

    # The settings and information screens
    controls/changelog/Changelog.qml
    controls/changelog/ChangelogPopup.qml
    controls/changelog/changelog_model.cpp
    controls/settings/SettingRow.qml
    controls/settings/Settings.qml
    controls/settings/settings_model.cpp
    screens/InfoScreen.qml
    screens/SettingsScreen.qml
    screens/info/LicensePage.qml
    screens/info/info_model.cpp
    screens/info/license_model.cpp
)

set(ui_views ${ui_files})
list(FILTER ui_views INCLUDE REGEX "\\.qml$")
set(ui_sources ${ui_files})
list(FILTER ui_sources EXCLUDE REGEX "\\.qml$")
file(GLOB_RECURSE ui_assets CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} assets/*)

set(logo ${PROJECT_SOURCE_DIR}/updater/window/zrt.svg)
set_source_files_properties(${logo} PROPERTIES QT_RESOURCE_ALIAS zrt.svg)
set_source_files_properties(window/version.cpp PROPERTIES COMPILE_DEFINITIONS VUMO_VERSION="${PROJECT_VERSION}")

vumo_library(vumo_field_ui
    SOURCES ${ui_sources}
    PUBLIC vumo_field_core Qt6::Quick
    PRIVATE Qt6::Svg)
set_target_properties(vumo_field_ui PROPERTIES AUTOMOC ON)

# The generated registration includes the view-models' headers by their bare names.
foreach(source IN LISTS ui_sources)
    cmake_path(GET source PARENT_PATH folder)
    target_include_directories(vumo_field_ui PRIVATE ${folder})
endforeach()

# qmllint can follow an id into a nested component only under "pragma ComponentBehavior: Bound", but the Loader of
# Qt 6.4 refuses bound components. So qmllint gets the views as they are, and the program gets them without the pragma.
set(ui_module ${CMAKE_CURRENT_BINARY_DIR}/qml/Vumo/Field)
set(ui_unbound ${CMAKE_CURRENT_BINARY_DIR}/qml_unbound)
set(ui_lint ${CMAKE_CURRENT_BINARY_DIR}/qml_lint)
foreach(view IN LISTS ui_views)
    cmake_path(GET view PARENT_PATH folder)
    file(MAKE_DIRECTORY ${ui_unbound}/${folder} ${ui_lint}/Vumo/Field/${folder})
    if(NOT EXISTS ${ui_unbound}/${view})
        file(COPY_FILE ${CMAKE_CURRENT_SOURCE_DIR}/${view} ${ui_unbound}/${view}) # Qt reads it while configuring.
    endif()
    add_custom_command(
        OUTPUT ${ui_unbound}/${view}
        DEPENDS ${view}
        COMMAND sed "s|^pragma ComponentBehavior: Bound||" ${CMAKE_CURRENT_SOURCE_DIR}/${view} > ${ui_unbound}/${view}
        COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/${view} ${ui_lint}/Vumo/Field/${view}
        VERBATIM)
    set_source_files_properties(${ui_unbound}/${view} PROPERTIES QT_RESOURCE_ALIAS ${view})
    list(APPEND ui_unbound_views ${ui_unbound}/${view})
endforeach()
foreach(description IN ITEMS qmldir vumo_field_ui.qmltypes)
    file(CREATE_LINK ${ui_module}/${description} ${ui_lint}/Vumo/Field/${description} SYMBOLIC)
endforeach()
set_source_files_properties(${ui_unbound}/styles/TextSize.qml ${ui_unbound}/styles/Theme.qml
                            PROPERTIES QT_QML_SINGLETON_TYPE ON)

qt_add_qml_module(vumo_field_ui
    URI Vumo.Field
    VERSION 1.0
    NO_PLUGIN NO_CACHEGEN NO_LINT
    RESOURCE_PREFIX /
    OUTPUT_DIRECTORY ${ui_module}
    DEPENDENCIES QtQuick
    QML_FILES ${ui_unbound_views}
    RESOURCES ${ui_assets} ${logo})
qt_add_resources(vumo_field_ui picker_style PREFIX / BASE styles FILES styles/qtquickcontrols2.conf)

vumo_program(vumo-field-manager
    SOURCES main.cpp
    LINKS vumo_field_ui vumo_field_workers)

# The effects library comes without a description of its private types, of which qmllint would warn.
list(REMOVE_ITEM ui_views controls/screen_wrapper/ScreenBlur.qml)
add_test(NAME fieldapp/qmllint
         COMMAND Qt6::qmllint -I ${ui_lint} --unused-imports warning ${ui_views}
         WORKING_DIRECTORY ${ui_lint}/Vumo/Field)
set_tests_properties(fieldapp/qmllint PROPERTIES LABELS fieldapp FAIL_REGULAR_EXPRESSION "Warning:")
