#pragma once

#include <QString>

#include "fieldapp/bus_client/types/communication_error.hpp"

namespace vumo::field {

/// The few words by which every screen names the error.
QString shortErrorText(VumoCommunicationError error);
/// What the error means, and what to do about it.
QString longErrorText(VumoCommunicationError error);

} // namespace vumo::field
