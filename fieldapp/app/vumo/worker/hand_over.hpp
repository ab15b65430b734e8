#pragma once

#include "fieldapp/app/vumo/worker/link_channel.hpp"
#include "fieldapp/app/vumo/worker/turn.hpp"

/// The workbench's windows need the bus to themselves. Both functions close our connection and return when the
/// windows are gone; the caller then reconnects.
namespace vumo::field {

/// Also serves the requests to open and close further forms. A more urgent request closes them all.
Async<> handOverToDeviceForms(Turn& turn, LinkChannel& channel, OpenDffRequest first);

/// Nothing interrupts this one, not even a disconnection: half a configuration is worse than none.
Async<> handOverToUploader(Turn& turn, LinkChannel& channel, UploadCfgRequest request);

} // namespace vumo::field
