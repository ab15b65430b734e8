#pragma once

#include <QWebEngineProfile>

namespace vumo::studio {

/// What all pages share: their lasting storage, the embedded files, the script that connects them to the shell,
/// and the rule that no request of theirs leaves this machine.
class WebProfile final : public QWebEngineProfile {
public:
    /// Must be called before the application object exists.
    static void register_scheme();

    WebProfile();
};

} // namespace vumo::studio
