#pragma once

#include <array>
#include <map>
#include <string_view>
#include <utility>

#include "fieldapp/app/state_management/observable.hpp"
#include "fieldapp/app/vumo/records/columns.hpp"

/// The small states that only serve the screens. None of them lasts between runs.
namespace vumo::field {

class VumoController;

/// The screens of the main area, in the order of the side bar.
enum class Screen { connect, search, seqAddr, settings, info };

/// The names of the screens' routes, in the order of `Screen`.
inline constexpr std::array<std::string_view, 5> screenRoutes{"connect", "search", "seqAddr", "settings", "info"};
static_assert(screenRoutes.size() == std::to_underlying(Screen::info) + 1);

/// Which screen the main area shows. On a change the main area replaces its whole page stack.
class MainAreaNavigationState : public Observable {
public:
    Screen currentScreen() const { return currentScreen_; }
    /// The name of the current screen's route.
    std::string_view currentScreenStr() const;

    void navigateTo(Screen screen) { setOnChange(currentScreen_, screen); }

private:
    Screen currentScreen_ = Screen::connect;
};

class SearchBarState : public Observable {
public:
    /// The options panel is folded.
    bool isMinimized() const { return isMinimized_; }
    void setIsMinimized(bool value) { setOnChange(isMinimized_, value); }

    /// The panel has folded itself during this search. Nobody is notified of it.
    bool hasAutoMinimized = false;

private:
    bool isMinimized_ = false;
};

/// The widths of the module tables' text columns, in logical pixels.
class ColumnWidthState : public Observable {
public:
    ColumnWidthState();

    double get(TextColumn column) const { return widths_.at(column); }
    /// Clamps to 20..500. The address column keeps its width.
    void set(TextColumn column, double width);

private:
    std::map<TextColumn, double> widths_;
};

/// Why the dialog that adds a device form is open.
enum class OpenReason { closed, manual, error };

class AddDffState : public Observable {
public:
    OpenReason openReason() const { return openReason_; }
    void setOpenReason(OpenReason reason) { setOnChange(openReason_, reason); }

private:
    OpenReason openReason_ = OpenReason::closed;
};

/// Whether a modal dialog is shown. Opening and closing always notify.
class ModalState : public Observable {
public:
    bool isOpen() const { return isOpen_; }
    void close();

protected:
    void open();

    bool isOpen_ = false;
};

class UploadCfgState : public ModalState {
public:
    using ModalState::open;
};

class ConfirmResetDetectorsState : public ModalState {
public:
    using ModalState::open;
};

class SetWatchdogState : public ModalState {
public:
    /// Also forgets the outcome of the last run.
    void open(VumoController& controller);
};

/// Open on the first start after an installation. Creating it marks that start as done.
class ChangelogPopupState : public ModalState {
public:
    ChangelogPopupState();
};

/// The switches of features that are not yet released; there are none at present.
class FeatureFlagState : public Observable {};

} // namespace vumo::field
