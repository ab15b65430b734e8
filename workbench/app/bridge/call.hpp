#pragma once

#include <QJsonObject>
#include <QPointer>
#include <expected>
#include <functional>
#include <stdexcept>
#include <string>

#include "workbench/app/bridge/bridge.hpp"

namespace vumo::studio {

/// Thrown by a procedure to refuse its call.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// One call from a page. A copy may be kept to answer it later; by then the window may be gone, which does no harm.
class Call {
public:
    /// A result as JSON text, or the reason for a refusal.
    using Outcome = std::expected<std::string, std::string>;

    Call(Bridge& bridge, QString id, QJsonObject arguments);

    QJsonValue argument(const char* name) const { return arguments_[QLatin1String(name)]; }

    /// These throw `Refusal` when the argument is missing or of another type.
    QString text(const char* name) const;
    bool flag(const char* name) const;

    void answer(const QJsonValue& result = QJsonValue::Null) const;
    void refuse(const std::string& reason) const;
    void finish(const Outcome& outcome) const;

    /// Runs `step`, a part of this call that runs on the main thread, where an exception would end the process with
    /// every window. It refuses the call instead: a `Refusal` with its own text, any other exception logged.
    void attempt(const std::function<void()>& step) const;

    /// For work that waits for the disk: it runs on another thread, and must touch nothing of the window. An exception
    /// that escapes it refuses the call, with `failure` before the error's text.
    void finish_later(std::function<Outcome()> work, std::string failure = {}) const;

private:
    QPointer<Bridge> bridge_;
    QString id_;
    QJsonObject arguments_;
};

} // namespace vumo::studio
