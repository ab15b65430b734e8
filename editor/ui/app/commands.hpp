#pragma once

#include <functional>
#include <span>
#include <vector>

namespace vumo::editor {

class TMainForm;

struct TCommand {
    /// What menus, the tool bar and TMainForm::Action call it.
    const char* Name;
    const char* Caption;
    /// Of NamedImage.
    const char* Image = nullptr;
    const char* Shortcut = nullptr;
    /// An error that it lets through goes to the exception report.
    std::function<void(TMainForm&)> Execute;
    /// The caption serves when there is none.
    const char* Hint = nullptr;
    /// It has a check mark, which has flipped by the time it is executed.
    bool Checkable = false;
};

struct TMenuLayout {
    const char* Caption;
    /// The names of commands, and null for a separator.
    std::vector<const char*> Items;
};

std::span<const TCommand> Commands();
std::span<const TMenuLayout> MenuBarLayout();
/// The names of commands, and null for a separator.
std::span<const char* const> ToolBarLayout();

} // namespace vumo::editor
