#pragma once

#include <memory>

class QApplication;

namespace vumo::studio {

/// Sets the variables that the web engine reads when it starts.
void prepare_environment();

/// Whether Qt will find a display. It ends the process when it finds none, and with it every bus connection.
bool has_display();

/// Starts Qt, which never sees our command line and whose messages go to the log.
std::unique_ptr<QApplication> create_application();

} // namespace vumo::studio
