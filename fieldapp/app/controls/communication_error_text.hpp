#pragma once

#include <QString>

#include "fieldapp/bus_client/types/communication_error.hpp"

namespace vumo::field {

/// The few words by which every screen names the error.
QString shortErrorText(VumoCommunicationError error);

} // namespace vumo::field
