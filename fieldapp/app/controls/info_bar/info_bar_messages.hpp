#pragma once

#include <QString>
#include <functional>

namespace vumo::field {

class GlobalStateProvider;
struct CommandsNotKept;

enum class InfoBarMode {
    hidden,
    connectionError,
    connectionSuccessful,
    disconnection,
    dffOpen,
    dffError,
    seqAddr,
    searching,
    searchError,
    identifyingModule,
    changingIpAddress,
    changeIpAddressSuccessful,
    changeIpAddressError,
    functionTestError,
    commandsNotKept,
    detectorsNotReset,
    otherTypeAnswering,
    shortCircuit,
};

struct InfoBarMessage {
    enum class Tone { primary, warning, error };

    Tone tone = Tone::primary;
    QString text;
    QString actionText;
    /// A caption may be shown without it.
    std::function<void()> action;
};

/// Each command that the module holds otherwise than it was sent, and whether it holds it on or off: "force open on".
QString differingCommands(const CommandsNotKept& found);

/// What the bar says in a mode, given the states as they are now.
InfoBarMessage buildMessage(InfoBarMode mode, GlobalStateProvider& app);

} // namespace vumo::field
