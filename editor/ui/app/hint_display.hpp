#pragma once

#include <QObject>
#include <functional>

namespace vumo::editor {

/// Gives every hint of the program, in any of its windows, the display time of the hint mode. Qt would otherwise give
/// each one a time of its own, which grows with the length of its text.
///
/// A widget whose hint is about to show gets that time as its own, so a time that the widget was given elsewhere does
/// not last: it is overwritten without a word.
class THintDisplay : public QObject {
public:
    /// `displayTime` is asked, in milliseconds, each time a hint is about to show.
    explicit THintDisplay(std::function<int()> displayTime) : FDisplayTime(std::move(displayTime)) {}

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<int()> FDisplayTime;
};

} // namespace vumo::editor
