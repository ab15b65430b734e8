#pragma once

#include <ostream>

#include <gtest/gtest.h>

#include "fieldapp/app/tests/support/scripted_app.hpp"
#include "fieldapp/app/tests/support/window_driver.hpp"

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace vumo::field {

/// The fixture of a screen's tests: the real window on states that the test scripts.
class ScriptedWindow : public testing::Test, WithDisplay {
protected:
    /// Rests the pointer on the item for longer than any tooltip waits.
    QString tooltipOf(const QString& label) {
        ui.hover(label);
        app.clock.advance(std::chrono::seconds(1));
        return ui.tooltip();
    }

    ScriptedApp app;
    WindowDriver ui{app.states};
};

} // namespace vumo::field
