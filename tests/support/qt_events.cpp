#include "tests/support/qt_events.hpp"

#include <QCoreApplication>
#include <QEvent>

#include "tests/support/eventually.hpp"

namespace vumo::test {

bool eventually_in_qt(const std::function<bool()>& condition) {
    return eventually([&] {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return condition();
    });
}

} // namespace vumo::test
