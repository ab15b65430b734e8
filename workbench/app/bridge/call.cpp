#include "workbench/app/bridge/call.hpp"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThreadPool>

#include <fmt/core.h>

#include "workbench/app/logs.hpp"
#include "workbench/app/windows/qt_text.hpp"

namespace vumo::studio {

Call::Call(Bridge& bridge, QString id, QJsonObject arguments)
    : bridge_(&bridge), id_(std::move(id)), arguments_(std::move(arguments)) {}

QString Call::text(const char* name) const {
    if (!argument(name).isString()) {
        throw Refusal(fmt::format("The argument `{}` must be a string", name));
    }
    return argument(name).toString();
}

bool Call::flag(const char* name) const {
    if (!argument(name).isBool()) {
        throw Refusal(fmt::format("The argument `{}` must be a boolean", name));
    }
    return argument(name).toBool();
}

void Call::answer(const QJsonValue& result) const {
    // Qt writes only arrays and objects.
    const auto in_brackets = QJsonDocument(QJsonArray{result}).toJson(QJsonDocument::Compact);
    finish(in_brackets.sliced(1).chopped(1).toStdString());
}

void Call::refuse(const std::string& reason) const {
    finish(std::unexpected(reason));
}

void Call::finish(const Outcome& outcome) const {
    if (!bridge_) {
        return;
    }
    if (outcome) {
        emit bridge_->answered(id_, to_qt(*outcome));
    } else {
        emit bridge_->refused(id_, to_qt(outcome.error()));
    }
}

void Call::attempt(const std::function<void()>& step) const {
    try {
        step();
    } catch (const Refusal& refusal) {
        refuse(refusal.what());
    } catch (...) {
        refuse(log_failed_task("The page's call", std::current_exception()));
    }
}

void Call::finish_later(std::function<Outcome()> work, std::string failure) const {
    QThreadPool::globalInstance()->start([call = *this, work = std::move(work), failure = std::move(failure)] {
        // Qt's pool passes an exception on, which would end the process; it refuses this call alone.
        Outcome outcome;
        try {
            outcome = work();
        } catch (...) {
            outcome = std::unexpected(failure + log_failed_task("The page's file access", std::current_exception()));
        }
        QMetaObject::invokeMethod(qApp, [call, outcome] { call.finish(outcome); }, Qt::QueuedConnection);
    });
}

} // namespace vumo::studio
