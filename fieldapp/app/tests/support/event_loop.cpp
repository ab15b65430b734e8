#include "fieldapp/app/tests/support/event_loop.hpp"

#include <QCoreApplication>

namespace vumo::field {

TestApplication::TestApplication() {
    static char name[] = "test";
    static char* arguments[] = {name, nullptr};
    static int count = 1;
    if (!QCoreApplication::instance()) {
        application_ = std::make_unique<QCoreApplication>(count, arguments);
    }
}

TestApplication::~TestApplication() = default;

void deliverMessages() {
    // A response completes a command's answer, which is delivered a turn later.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
}

} // namespace vumo::field
