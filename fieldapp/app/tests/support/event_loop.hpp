#pragma once

#include <memory>

#include "tests/support/qt_events.hpp"

class QCoreApplication;

namespace vumo::field {

/// Gives a test an event loop, unless it has made an application object of its own before.
class TestApplication {
public:
    TestApplication();
    ~TestApplication();

private:
    std::unique_ptr<QCoreApplication> application_;
};

/// Handles every message that has arrived, and what follows from it at once.
void deliverMessages();

} // namespace vumo::field
