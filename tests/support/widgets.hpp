#pragma once

#include <QMessageBox>
#include <QObject>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/qt_events.hpp"

/// For tests that drive Qt's windows inside their own process.
namespace vumo::test {

/// Creates the process's `QApplication` at the first call.
void start_qt();

/// Shows the window and waits until it has the keyboard.
void show_and_activate(QWidget& window);

/// Answers every message box that opens while it lives, and notes its text.
class MessageBoxes : public QObject {
public:
    MessageBoxes();

    /// The button for the next box that has none planned yet. A box without a plan is closed as by Escape.
    void answer(QMessageBox::StandardButton button);
    /// Lets the next box that has none planned yet be answered by `work`, as it shows.
    void answer_with(std::function<void(QMessageBox&)> work) { answers_.push_back(std::move(work)); }

    /// Ends the program's event loops, the box's among them, while that box shows, as a signal that stops the
    /// program does. Only inside `QApplication::exec`, which afterwards lets loops run again.
    void end_program();

    /// The texts of the boxes since the last call.
    [[nodiscard]] std::vector<std::string> take_texts() { return std::exchange(texts_, {}); }

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::deque<std::function<void(QMessageBox&)>> answers_;
    std::vector<std::string> texts_;
};

} // namespace vumo::test
