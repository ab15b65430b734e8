#pragma once

#include <QFutureWatcher>
#include <memory>

namespace vumo::field {

/// Runs `work` on Qt's pool, so that the window goes on drawing and answering meanwhile. `done` gets the result on
/// the calling thread, unless the returned object is gone by then. What `work` uses must last until it ends.
template <class Work, class Done>
std::unique_ptr<QObject> inBackground(Work work, Done done) {
    auto watcher = std::make_unique<QFutureWatcher<decltype(work())>>();
    QObject::connect(watcher.get(), &QFutureWatcherBase::finished,
                     [watching = watcher.get(), done = std::move(done)] { done(watching->result()); });
    watcher->setFuture(QtFuture::makeReadyFuture().then(QtFuture::Launch::Async, std::move(work)));
    return watcher;
}

} // namespace vumo::field
